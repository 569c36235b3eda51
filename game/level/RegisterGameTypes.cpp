#include "game/level/RegisterGameTypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/level/CurrentLevelData.h"
#include "game/level/LetterData.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSystem.h"
#include "game/level/TestUI.h"
#include "game/presentation/WinGameCanvasHandler.h"
#include "game/targets/IdleTorsoMovement.h"
#include "game/targets/RagdollBodyPartListener.h"
#include "game/targets/RagdollObjective.h"
#include "game/typing/CPIController.h"
#include "game/typing/CursorHandler.h"
#include "game/typing/CustomKeyAction.h"
#include "game/typing/GamePanel.h"
#include "game/typing/KeyboardHandler.h"
#include "game/typing/KeyboardKey.h"
#include "game/typing/Letter.h"
#include "game/typing/LetterSpawnHandler.h"
#include "game/typing/PhysicalKeyboard.h"
#include "game/typing/TapToPlayTextHandler.h"
#include "game/typing/TextAreaHandler.h"

namespace game
{

void RegisterGameTypes()
{
    using engine::RegisterType;
    RegisterType<LetterData>("LetterData");
    RegisterType<CurrentLevelData>("CurrentLevelData");
    RegisterType<LevelData>("LevelData");
    RegisterType<LevelController>("LevelController");
    RegisterType<LevelSystem>("LevelSystem");
    RegisterType<TestUI>("TestUI");
    RegisterType<Letter>("Letter");
    RegisterType<LetterSpawnHandler>("LetterSpawnHandler");
    RegisterType<KeyboardKey>("KeyboardKey");
    RegisterType<CustomKeyAction>("CustomKeyAction");
    RegisterType<TextAreaHandler>("TextAreaHandler");
    RegisterType<CursorHandler>("CursorHandler");
    RegisterType<KeyboardHandler>("KeyboardHandler");
    RegisterType<GamePanel>("GamePanel");
    RegisterType<TapToPlayTextHandler>("TapToPlayTextHandler");
    RegisterType<CPIController>("CPIController");
    RegisterType<PhysicalKeyboard>("PhysicalKeyboard");
    RegisterType<RagdollObjective>("RagdollObjective");
    RegisterType<RagdollBodyPartListener>("RagdollBodyPartListener");
    RegisterType<IdleTorsoMovement>("IdleTorsoMovement");
    RegisterType<WinGameCanvasHandler>("WinGameCanvasHandler");
}

} // namespace game
