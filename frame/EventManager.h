#pragma once

#include "engine/core/Event.h"

namespace engine
{
class Transform;
}

namespace frame
{

/// The application frame's hub of game-state events: a game scene started, play started, the
/// level was won or lost, the scene ends. The events belong to no scene; they live for the
/// whole process and carry the subscribers of whatever scene is loaded. The game's own typing
/// and level events travel through a separate hub that this one never touches.
class EventManager
{
public:
    static inline engine::Event<> OnSceneStart{"EventManager.OnSceneStart"};
    static inline engine::Event<> OnGameStart{"EventManager.OnGameStart"};
    static inline engine::Event<> OnWin{"EventManager.OnWin"};
    static inline engine::Event<> OnLose{"EventManager.OnLose"};
    static inline engine::Event<> OnSceneEnd{"EventManager.OnSceneEnd"};

    static void SceneStartEvent() { OnSceneStart.Raise(); }
    static void GameStartEvent() { OnGameStart.Raise(); }
    static void WinEvent() { OnWin.Raise(); }
    static void LoseEvent() { OnLose.Raise(); }
    static void SceneEndEvent() { OnSceneEnd.Raise(); }

    /// Puts `trans` at the world origin with the identity local rotation; its scale stays.
    static void ResetTransform(engine::Transform& trans);
};

} // namespace frame
