#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/typing/KeyboardHandler.h"

namespace game
{

/// Lets a desktop player type with the physical keyboard while the on-screen keyboard is
/// open: letters and space arrive as key codes on OnKeyPressed, return is the go key and
/// backspace takes the last letter back.
class PhysicalKeyboard : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<PhysicalKeyboard>& type)
    {
        type.Field("_keyboard", &PhysicalKeyboard::_keyboard);
    }

protected:
    void Update() override;

private:
    engine::Ref<KeyboardHandler> _keyboard;
};

} // namespace game
