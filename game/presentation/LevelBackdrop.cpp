/*
 * Paints the main camera's two background colours and remembers them in a static pair, from which
 * the next scene's backdrop can start. Start either paints once or saves the remembered pair and
 * lets a tween drive Paint from 0 to 1.
 */
#include "game/presentation/LevelBackdrop.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <optional>
#include <utility>

namespace game
{
namespace
{
// The sky last painted, kept across scene loads: the next level crosses over from it.
std::optional<std::pair<engine::Color, engine::Color>>& LastSky()
{
    static std::optional<std::pair<engine::Color, engine::Color>> sky;
    return sky;
}

engine::Color Mix(engine::Color a, engine::Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void LevelBackdrop::ForgetLastSky()
{
    LastSky().reset();
}

void LevelBackdrop::Start()
{
    auto& last = LastSky();
    // An empty memory or an identical sky needs no cross-over.
    bool crossOver = last && (last->first != _skyTopColor || last->second != _skyBottomColor);
    if (!crossOver)
    {
        Paint(1.0f);
        return;
    }
    // Copied before Paint(0), which overwrites the pair that last refers to.
    _fromTop = last->first;
    _fromBottom = last->second;
    Paint(0.0f);
    engine::Tweens::To(
        *this, [this] { return _progress; }, [this](float t) { Paint(t); }, 1.0f, CrossOverSeconds);
}

void LevelBackdrop::Paint(float t)
{
    _progress = t;
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
    {
        return;
    }
    // At the end the exact colours are taken: a rounding difference from Mix would make the same
    // sky compare as different in the next level.
    engine::Color top = t >= 1.0f ? _skyTopColor : Mix(_fromTop, _skyTopColor, t);
    engine::Color bottom = t >= 1.0f ? _skyBottomColor : Mix(_fromBottom, _skyBottomColor, t);
    camera->SetBackgroundColor(top);
    camera->SetBackgroundBottomColor(bottom);
    LastSky() = std::make_pair(top, bottom);
}

void LevelBackdrop::OnDestroy()
{
    engine::Tweens::Kill(*this, false);
}

} // namespace game
