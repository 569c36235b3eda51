#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

namespace game
{

class LetterData;

/// The game's hub of typing and level events. Components never call each other across
/// subsystems; they raise and subscribe to these. The events live for the whole process.
class Actions
{
public:
    static inline engine::Event<int> OnKeyPressed{"Actions.OnKeyPressed"};
    static inline engine::Event<LetterData*> SpawnLetter{"Actions.SpawnLetter"};
    static inline engine::Event<> RemoveLetter{"Actions.RemoveLetter"};
    static inline engine::Event<> TypeSpace{"Actions.TypeSpace"};
    static inline engine::Event<> OnGameState{"Actions.OnGameState"};
    static inline engine::Event<> OnTypeState{"Actions.OnTypeState"};
    static inline engine::Event<engine::Vector3> SetCursorPosition{"Actions.SetCursorPosition"};
    static inline engine::Event<> OnLevelEnd{"Actions.OnLevelEnd"};
    static inline engine::Event<> OnCloseKeyboard{"Actions.OnCloseKeyboard"};
    static inline engine::Event<> OnLevelChanging{"Actions.OnLevelChanging"};
    static inline engine::Event<> OnLevelChangingEnds{"Actions.OnLevelChangingEnds"};
    static inline engine::Event<> OnSpaceBarPressed{"Actions.OnSpaceBarPressed"};
    static inline engine::Event<> OnBeforeChangeSceneType{"Actions.OnBeforeChangeSceneType"};
};

} // namespace game
