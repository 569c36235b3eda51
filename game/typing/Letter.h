#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/level/LetterData.h"

#include <vector>

namespace game
{

/// The component of every spawned letter shape. The shape hangs motionless on the typing row
/// (its bodies authored not simulated) until play starts and it becomes a falling body.
class Letter : public engine::Component
{
public:
    /// The key this letter shape belongs to; the text area gives its width back through it.
    engine::Ref<game::LetterData> LetterData;

    /// Switches simulation on for the letter's own body, then for each listed further body.
    void ActivatePhysics();

    static void Describe(engine::TypeBuilder<Letter>& type)
    {
        type.Field("LetterData", &Letter::LetterData).Field("_childrenRb", &Letter::_childrenRb);
    }

protected:
    void Awake() override { _rb = GetComponent<engine::Rigidbody2D>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Rigidbody2D> _rb;
    std::vector<engine::Ref<engine::Rigidbody2D>> _childrenRb;
};

} // namespace game
