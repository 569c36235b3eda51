#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "persistence/Resource.h"

namespace engine
{
class Text;
}

namespace persistence
{

/// Shows a Resource's amount in the text label on its own scene object, as
/// "Current level: {amount}", and keeps it current through the resource's OnValueChanged.
/// A demonstration of the saveable assets.
class LevelTextViewer : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<LevelTextViewer>& type);

    /// Sets the label from the referenced resource's current Amount; the argument (the
    /// event's value) is not used.
    void SetText(int amount);

protected:
    /// Subscribes SetText to the resource's OnValueChanged.
    void OnEnable() override;
    /// Unsubscribes it again.
    void OnDisable() override;
    /// Takes the label of its own object and shows the amount once.
    void Start() override;

private:
    /// The resource shown, set at edit time.
    engine::Ref<Resource> _levelProgression;
    engine::Ref<engine::Text> _levelText;
};

} // namespace persistence
