#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game
{

/// Previous-level and next-level operations for on-screen test buttons.
class TestUI : public engine::Component
{
public:
    void PreviousLevel();
    void NextLevel();

    static void Describe(engine::TypeBuilder<TestUI>& type)
    {
        type.Method("PreviousLevel", &TestUI::PreviousLevel).Method("NextLevel", &TestUI::NextLevel);
    }
};

} // namespace game
