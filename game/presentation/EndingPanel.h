#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/presentation/StarScorer.h"

#include <string>

namespace game
{

/// The end of the game's levels: when the last level of the list is cleared, the level-up
/// banner's time shows "All levels cleared!" with the stars earned over all levels and a
/// thank-you, over the banner. Play then goes on as the level flow says. Authored hidden.
class EndingPanel : public engine::Component
{
public:
    /// The stars line of the panel: "★ 41 of 75".
    static std::string StarsLine(int total, int levels);

    static void Describe(engine::TypeBuilder<EndingPanel>& type)
    {
        type.Field("_scorer", &EndingPanel::_scorer)
            .Field("_panel", &EndingPanel::_panel)
            .Field("_starsText", &EndingPanel::_starsText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BannerStarted();

    engine::Ref<StarScorer> _scorer;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Text> _starsText;
};

} // namespace game
