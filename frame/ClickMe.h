#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "frame/GameEventsSO.h"

namespace frame
{

/// A tap target that raises the event of a data asset and shrinks itself by a tenth each
/// time it is pressed. It takes the press as a pointer target (on a UI element with a
/// raycast target). Without an asset a press changes nothing.
class ClickMe : public engine::Component
{
public:
    static constexpr float ShrinkFactor = 0.9f;

    static void Describe(engine::TypeBuilder<ClickMe>& type);

    bool AcceptsPointerEvents() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& data) override;

private:
    engine::Ref<GameEventsSO> OnVeskUp;
};

} // namespace frame
