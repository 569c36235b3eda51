#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/demo/Readout.h"

namespace engine
{
template <class T> class TypeBuilder;
}

namespace kit
{

/// Shows the lane runner's lane (the input manager's swipe count) and x, and the paddle's x.
class LaneReadout : public Readout
{
public:
    static void Describe(engine::TypeBuilder<LaneReadout>& type);

protected:
    void Read(std::string& text, nlohmann::json& fields) const override;

private:
    engine::Ref<engine::Transform> _runner;
    engine::Ref<engine::Transform> _paddle;
};

} // namespace kit
