#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T> class TypeBuilder;
}

namespace kit
{

/// A button target of the demonstrations: "Load" loads the scene at `_buildIndex`.
class SceneSwitch : public engine::Component
{
public:
    void Load();

    static void Describe(engine::TypeBuilder<SceneSwitch>& type);

private:
    int _buildIndex = 0;
};

} // namespace kit
