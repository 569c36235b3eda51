/*
 * Fills the type registry and lists the static state that is put back for each run.
 * RegisterGameTypes registers each type under a string name, leaves the mechanics and some of the
 * targets to a file-local helper, then hands over the static events and values that outlive a
 * scene. A new type belongs with the first group, a new static with the second.
 */
#include "game/level/RegisterGameTypes.h"

#include "engine/core/RuntimeResets.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/Actions.h"
#include "game/level/AlphabetData.h"
#include "game/level/CurrentLevelData.h"
#include "game/level/LetterData.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelPar.h"
#include "game/level/LevelStars.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"
#include "game/level/TestUI.h"
#include "game/mechanics/AntiGravity.h"
#include "game/mechanics/CollisionListener.h"
#include "game/mechanics/Destructive.h"
#include "game/mechanics/LetterMultiplier.h"
#include "game/mechanics/LetterScaler.h"
#include "game/mechanics/MovingWater.h"
#include "game/mechanics/WaterSpawner.h"
#include "game/presentation/BannerStars.h"
#include "game/presentation/EndingPanel.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/LetterImpactSound.h"
#include "game/presentation/LevelBackdrop.h"
#include "game/presentation/LevelProgressLabel.h"
#include "game/presentation/ProgressReport.h"
#include "game/presentation/RetryHint.h"
#include "game/presentation/RowShake.h"
#include "game/presentation/SoundToggle.h"
#include "game/presentation/StarScorer.h"
#include "game/presentation/StarTotalLabel.h"
#include "game/presentation/TutorialHint.h"
#include "game/presentation/WinGameCanvasHandler.h"
#include "game/targets/IdleTorsoMovement.h"
#include "game/targets/Objective.h"
#include "game/targets/ObjectiveSpriteActivator.h"
#include "game/targets/ObjectivesParent.h"
#include "game/targets/RagdollBodyPartListener.h"
#include "game/targets/RagdollObjective.h"
#include "game/targets/SquareObjectiveAnimation.h"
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

namespace
{
// The split does not follow the folders: RagdollObjective, RagdollBodyPartListener and
// IdleTorsoMovement also come from game/targets but are registered in RegisterGameTypes, so look
// in both lists before adding a target type.
void RegisterMechanicAndTargetTypes()
{
    using engine::RegisterType;
    RegisterType<CollisionListener>("CollisionListener");
    RegisterType<LetterMultiplier>("LetterMultiplier");
    RegisterType<LetterScaler>("LetterScaler");
    RegisterType<AntiGravity>("AntiGravity");
    RegisterType<Destructive>("Destructive");
    RegisterType<MovingWater>("MovingWater");
    RegisterType<WaterSpawner>("WaterSpawner");
    RegisterType<Objective>("Objective");
    RegisterType<ObjectivesParent>("ObjectivesParent");
    RegisterType<SquareObjectiveAnimation>("SquareObjectiveAnimation");
    RegisterType<ObjectiveSpriteActivator>("ObjectiveSpriteActivator");
}
} // namespace

// Adding a component takes two edits here, its include and its RegisterType line. The event list
// passed to AddHub is kept by hand too: an event added to Actions is not covered until it is named
// there. CollisionListener::OnCollision needs no entry, since it is a member of each listener and
// goes away with it, whereas the Actions events are static.
void RegisterGameTypes()
{
    using engine::RegisterType;
    // The compiler checks the class in the angle brackets but not the quoted name, so a misspelt
    // name still builds, and renaming a class leaves its string as it was.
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
    RegisterType<LevelBackdrop>("LevelBackdrop");
    RegisterType<GameSounds>("GameSounds");
    RegisterType<LetterImpactSound>("LetterImpactSound");
    RegisterType<SoundToggle>("SoundToggle");
    RegisterType<RetryHint>("RetryHint");
    RegisterType<LevelProgressLabel>("LevelProgressLabel");
    RegisterType<RowShake>("RowShake");
    RegisterType<LevelPar>("LevelPar");
    RegisterType<LevelStars>("LevelStars");
    RegisterType<StarScorer>("StarScorer");
    RegisterType<ProgressReport>("ProgressReport");
    RegisterType<BannerStars>("BannerStars");
    RegisterType<StarTotalLabel>("StarTotalLabel");
    RegisterType<EndingPanel>("EndingPanel");
    RegisterType<TutorialHint>("TutorialHint");
    RegisterType<WinGameCanvasHandler>("WinGameCanvasHandler");
    RegisterMechanicAndTargetTypes();

    // The game's statics live for the process; each run starts with them as a new process has them.
    engine::RuntimeResets::AddHub("Actions", Actions::OnKeyPressed, Actions::SpawnLetter, Actions::RemoveLetter,
                                  Actions::TypeSpace, Actions::OnGameState, Actions::OnTypeState,
                                  Actions::SetCursorPosition, Actions::OnLevelEnd, Actions::OnCloseKeyboard,
                                  Actions::OnLevelChanging, Actions::OnLevelChangingEnds, Actions::OnSpaceBarPressed,
                                  Actions::OnBeforeChangeSceneType);
    // The field carries the reason for the next scene load across that load, so this reset belongs
    // to the start of a run, not to a scene change. Without it, a run that ended with reload
    // stored would make the next run in the same process open as a return to typing. Keep the
    // value equal to the field's initialiser. Inside PersistentLevelController the name
    // ESceneLoadType means the field; here it means the enum.
    engine::RuntimeResets::Add("PersistentLevelController.ESceneLoadType",
                               [] { PersistentLevelController::ESceneLoadType = ESceneLoadType::transition; });
    // Empties the container in place, so entries from one run are not still there in the next.
    engine::RuntimeResets::Add("AlphabetData.Alphabet", [] { AlphabetData::Alphabet.clear(); });
    // The call needs no LevelBackdrop object, so it does not depend on a scene having created one.
    engine::RuntimeResets::Add("LevelBackdrop's last sky", [] { LevelBackdrop::ForgetLastSky(); });
}

} // namespace game
