#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/presentation/StarScorer.h"

#include <vector>

namespace game
{

/// The stars of the level-up banner: when the banner starts (OnLevelEnd) its row of star
/// labels shows, dim, and the stars the cleared level earned light up one after another, each
/// with a sound of its own ("star1" .. "star3", rising), then a burst of confetti. The labels
/// ride on the banner, so they come and go with it.
class BannerStars : public engine::Component
{
public:
    static constexpr float FirstStarAfter = 0.5f; // seconds after the banner starts
    static constexpr float StarEvery = 0.3f;

    static void Describe(engine::TypeBuilder<BannerStars>& type)
    {
        type.Field("_scorer", &BannerStars::_scorer)
            .Field("_starLabels", &BannerStars::_starLabels)
            .Field("_burst", &BannerStars::_burst)
            .Field("_litColor", &BannerStars::_litColor)
            .Field("_dimColor", &BannerStars::_dimColor);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BannerStarted();
    engine::Routine LightUp(int earned);

    engine::Ref<StarScorer> _scorer;
    std::vector<engine::Ref<engine::Text>> _starLabels;
    engine::Ref<engine::ParticleSystem> _burst;
    engine::Color _litColor{1.0f, 0.82f, 0.2f, 1.0f};
    engine::Color _dimColor{1.0f, 1.0f, 1.0f, 0.3f};
};

} // namespace game
