/*
 * Keeps a label in step with a resource by subscribing while enabled and rereading the amount on
 * each notification.
 */
#include "persistence/LevelTextViewer.h"

#include "engine/ui/Text.h"

#include <string>

namespace persistence
{

void LevelTextViewer::Describe(engine::TypeBuilder<LevelTextViewer>& type)
{
    type.Field("levelProgression", &LevelTextViewer::_levelProgression);
}

void LevelTextViewer::SetText(int)
{
    // The label is fetched in Start, so a change raised before that is skipped here and shown by
    // Start's own call.
    if (_levelText && _levelProgression)
    {
        _levelText->SetText("Current level: " + std::to_string(_levelProgression->Amount()));
    }
}

void LevelTextViewer::OnEnable()
{
    if (_levelProgression)
    {
        _levelProgression->OnValueChanged.Subscribe(this, &LevelTextViewer::SetText);
    }
}

void LevelTextViewer::OnDisable()
{
    if (_levelProgression)
    {
        _levelProgression->OnValueChanged.Unsubscribe(this, &LevelTextViewer::SetText);
    }
}

void LevelTextViewer::Start()
{
    _levelText = GetComponent<engine::Text>();
    // The 0 is ignored.
    SetText(0);
}

} // namespace persistence
