#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game
{

/// The pulsing tap-to-play label that invites the first tap after a new level slid in.
/// Authored switched off; after a `transition` load it shows 1.2 s after the scene starts.
class TapToPlayTextHandler : public engine::Component
{
public:
    void SetActiveDelayed();

    static void Describe(engine::TypeBuilder<TapToPlayTextHandler>& type)
    {
        type.Method("SetActiveDelayed", &TapToPlayTextHandler::SetActiveDelayed);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _labelText;
};

} // namespace game
