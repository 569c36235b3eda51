#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/LevelStars.h"

#include <string>

namespace game
{

/// The HUD's count of every star earned so far ("★ 12"), filled before the first frame and
/// again whenever a clear beats a level's best.
class StarTotalLabel : public engine::Component
{
public:
    static std::string TextFor(int total);

    static void Describe(engine::TypeBuilder<StarTotalLabel>& type)
    {
        type.Field("_stars", &StarTotalLabel::_stars).Field("_label", &StarTotalLabel::_label);
    }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Show(int total);

    engine::Ref<LevelStars> _stars;
    engine::Ref<engine::Text> _label;
    bool _subscribed = false;
};

} // namespace game
