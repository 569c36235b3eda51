#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game
{

/// The sky of a level: sets the main camera's background to a gradient from the top colour
/// to the bottom colour. When the previous level had another sky, the colours cross over
/// from it during the first moments of the new level, so a change of theme is no jump.
class LevelBackdrop : public engine::Component
{
public:
    static constexpr float CrossOverSeconds = 0.8f;

    /// Forgets the sky last painted, so the next level is painted at once (as the first of a run).
    static void ForgetLastSky();

    static void Describe(engine::TypeBuilder<LevelBackdrop>& type)
    {
        type.Field("_skyTopColor", &LevelBackdrop::_skyTopColor)
            .Field("_skyBottomColor", &LevelBackdrop::_skyBottomColor);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// Paints the camera at that point of the cross-over (0 the previous sky, 1 this one).
    void Paint(float t);

    engine::Color _skyTopColor{0.43f, 0.78f, 1.0f, 1.0f};
    engine::Color _skyBottomColor{0.85f, 0.95f, 1.0f, 1.0f};
    engine::Color _fromTop;
    engine::Color _fromBottom;
    float _progress = 1.0f;
};

} // namespace game
