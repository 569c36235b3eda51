#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game
{

/// The special keys' actions, bound by name to their buttons in content.
class CustomKeyAction : public engine::Component
{
public:
    void BackspaceAction();
    void LeaveSpace();

    static void Describe(engine::TypeBuilder<CustomKeyAction>& type)
    {
        type.Method("BackspaceAction", &CustomKeyAction::BackspaceAction)
            .Method("LeaveSpace", &CustomKeyAction::LeaveSpace);
    }
};

} // namespace game
