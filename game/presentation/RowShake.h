#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/LetterData.h"
#include "game/typing/TextAreaHandler.h"

#include <vector>

namespace game
{

/// Says why a key placed nothing: when the level's row turns a letter away for lack of free
/// dots, the row (its dots and the letters on it) shakes sideways for a moment. The go key
/// ends a shake at once, so the letters fall from the places they were typed at.
class RowShake : public engine::Component
{
public:
    static constexpr float ShakeSeconds = 0.3f;
    static constexpr float ShakeWidth = 0.1f; // world units either way at the start
    static constexpr float Swings = 3.0f;     // back-and-forth swings in a shake

    bool IsShaking() const;

    static void Describe(engine::TypeBuilder<RowShake>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The level's row exists from the scene's creation on: it is looked up here.
    void Start() override;
    void OnDestroy() override;

private:
    void Shake(LetterData* refused);
    void Stop();

    engine::Ref<TextAreaHandler> _row;
    std::vector<engine::Ref<engine::Transform>> _shaking;
};

} // namespace game
