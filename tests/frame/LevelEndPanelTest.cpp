/*
 * Checks what the level-end buttons do to the level number and in which order they raise their
 * events, then how the number is stored and displayed. The panel tests subscribe their own
 * handlers to EventManager's static events and note the number current at each raise, so the order
 * of saving and raising shows up in one list of strings. The number tests go through
 * PreferenceManager and a LevelCounterUI label.
 */
#include "frame/LevelEndPanel.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/EventManager.h"
#include "frame/LevelCounterUI.h"
#include "frame/PreferenceManager.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/FrameScenes.h"

namespace frame::test
{
namespace
{

class LevelEndPanelTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        SetScenes({[this]
                   {
                       auto& win = engine::GameObject::Create("Win");
                       auto& lose = engine::GameObject::Create("Lose");
                       // Both panels start hidden, so an active one afterwards was shown by a
                       // handler.
                       win.SetActive(false);
                       lose.SetActive(false);
                       auto& next = engine::GameObject::CreateWith<engine::RectTransform>("Next");
                       auto& retry = engine::GameObject::CreateWith<engine::RectTransform>("Retry");
                       auto& panel = engine::GameObject::Create("Panel").AddComponent<LevelEndPanel>();
                       _fields.SetRef(panel, "_winPanel", &win);
                       _fields.SetRef(panel, "_losePanel", &lose);
                       _fields.SetRef(panel, "_nextButton", &next.AddComponent<engine::Button>());
                       _fields.SetRef(panel, "_retryButton", &retry.AddComponent<engine::Button>());
                   }});
        Load(0);
        // What each raise sees of the level number, in order.
        EventManager::OnWin.Subscribe(this, &_seen, [this] { Seen("Win"); });
        EventManager::OnLose.Subscribe(this, &_seen, [this] { Seen("Lose"); });
        EventManager::OnSceneEnd.Subscribe(this, &_seen, [this] { Seen("SceneEnd"); });
        // Lets the panel start before a test presses one of its buttons.
        Frames(1);
    }
    void TearDown() override
    {
        // The events are static and outlive the fixture, while the handlers capture it. Left
        // subscribed, they would be called by a later test's raise on a destroyed object. The pair
        // of owner and key must match the one given to Subscribe.
        for (engine::Event<>* e : {&EventManager::OnWin, &EventManager::OnLose, &EventManager::OnSceneEnd})
        {
            e->Unsubscribe(this, &_seen);
        }
        FrameFixture::TearDown();
    }
    // Reads the number during the raise; read after the press, it would look the same for both
    // events.
    void Seen(const std::string& name)
    {
        _seen.push_back(name + " at " + std::to_string(PreferenceManager::CurrentLevel()));
    }

    std::vector<std::string> _seen;
};

TEST_F(LevelEndPanelTest, NextRaisesWinOnTheOldNumberAndSceneEndOnTheNewOneOnce)
{
    PreferenceManager::SetCurrentLevel(3);
    PressButton("Next");
    // The first press has made the button non-interactable, so this one adds no events and does
    // not raise the number to 5.
    PressButton("Next");
    EXPECT_EQ(_seen, (std::vector<std::string>{"Win at 3", "SceneEnd at 4"}));
    EXPECT_EQ(PreferenceManager::CurrentLevel(), 4);
    EXPECT_TRUE(ObjectAt("Win").ActiveSelf()) << "the panel's own OnWin handler showed the win panel";
    EXPECT_FALSE(ObjectAt("Lose").ActiveSelf());
    EXPECT_FALSE(ObjectAt("Next").GetComponent<engine::Button>()->Interactable());
}

TEST_F(LevelEndPanelTest, RetryRaisesLoseAndSceneEndAndKeepsTheNumber)
{
    PreferenceManager::SetCurrentLevel(5);
    PressButton("Retry");
    // A second press is ignored here too, so the level is lost once.
    PressButton("Retry");
    EXPECT_EQ(_seen, (std::vector<std::string>{"Lose at 5", "SceneEnd at 5"}));
    EXPECT_EQ(PreferenceManager::CurrentLevel(), 5);
    EXPECT_TRUE(ObjectAt("Lose").ActiveSelf());
    EXPECT_FALSE(ObjectAt("Win").ActiveSelf());
}

class LevelNumberTest : public FrameFixture
{
protected:
    // Builds the scene and runs its first frame on each call, so the level number has to be stored
    // before calling it.
    std::string CounterText()
    {
        SetScenes({[this]
                   {
                       auto& label = engine::GameObject::CreateWith<engine::RectTransform>("Label");
                       auto& text = label.AddComponent<engine::Text>();
                       _fields.SetRef(label.AddComponent<LevelCounterUI>(), "_currentLevelText", &text);
                   }});
        Load(0);
        Frames(1);
        return ObjectAt("Label").GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(LevelNumberTest, AFirstRunIsOnLevelOneAndTheCounterShowsHashOne)
{
    // Checked before anything is written: level 1 is the fallback for a missing key, not a stored
    // value.
    EXPECT_FALSE(engine::PreferenceStore::HasKey(PreferenceManager::CurrentLevelKey));
    EXPECT_EQ(PreferenceManager::CurrentLevel(), 1);
    EXPECT_EQ(CounterText(), "#1");
}

TEST_F(LevelNumberTest, AStoredNumberIsReadBackAndShown)
{
    PreferenceManager::SetCurrentLevel(5);
    // Spells the key out instead of using the constant, so a changed key fails here. The fallback
    // -1 would show that nothing was stored under it.
    EXPECT_EQ(engine::PreferenceStore::GetInt("CurrentLevel", -1), 5);
    EXPECT_EQ(PreferenceManager::CurrentLevel(), 5);
    EXPECT_EQ(CounterText(), "#5");
}

} // namespace
} // namespace frame::test
