/*
 * Fills a label once from the stored level number, so a change made later in the scene does not
 * show here.
 */
#include "frame/LevelCounterUI.h"

#include "engine/ui/Text.h"
#include "frame/PreferenceManager.h"

#include <string>

namespace frame
{

void LevelCounterUI::Describe(engine::TypeBuilder<LevelCounterUI>& type)
{
    type.Field("_currentLevelText", &LevelCounterUI::_currentLevelText);
}

void LevelCounterUI::Start()
{
    if (_currentLevelText)
    {
        _currentLevelText->SetText("#" + std::to_string(PreferenceManager::CurrentLevel()));
    }
}

} // namespace frame
