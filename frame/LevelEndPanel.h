#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{
class Button;
}

namespace frame
{

/// A win/lose panel: OnWin shows the win panel and OnLose the lose panel. Next raises OnWin,
/// moves the level number on by one and ends the scene; Retry raises OnLose and ends the
/// scene on the same number. Each button works once.
class LevelEndPanel : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<LevelEndPanel>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowWinUI();
    void ShowLoseUI();
    void NextLevel();
    void RetryLevel();

    engine::Ref<engine::GameObject> _winPanel;
    engine::Ref<engine::GameObject> _losePanel;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _retryButton;
};

} // namespace frame
