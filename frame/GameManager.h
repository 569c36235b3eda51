#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace frame
{

/// Applies the application-wide settings when created (60 frames per second, single touch)
/// and remembers whether the last level end was a win. Its instance also hosts delayed
/// calls of code that has no scene object of its own.
class GameManager : public engine::Component
{
public:
    /// The target frame rate set when a game manager is created.
    static constexpr int FrameRate = 60;

    /// Read by no logic; kept for the scene templates.
    bool hasTutorial = false;
    /// True after OnWin, false after OnLose; false again before the first frame of each scene.
    bool didWin = false;
    /// The game manager of the current scene: the first live one. A destroyed holder reads as
    /// null, so the next scene's game manager takes its place.
    static inline engine::Ref<GameManager> instance;

    static void Describe(engine::TypeBuilder<GameManager>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void WinGameManager();
    void LoseGameManager();
    void EventSetter(bool enable);
};

} // namespace frame
