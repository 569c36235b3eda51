/*
 * Checks that the sound toggle's label agrees with the stored mute choice, both when the scene
 * starts and when the choice changes later. Start loads a one-scene build whose callback, Build,
 * makes the button, so _label and _toggle are null before Start is called. The tests then change
 * the choice through the toggle or through engine::Audio. A change made outside the toggle is
 * given a frame before the label is read.
 */
#include "game/presentation/SoundToggle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "game/level/RegisterGameTypes.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FieldSetter.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

constexpr const char* On = "\u266A on";
constexpr const char* Off = "\u266A off";

/// A sound toggle with its label, over a data folder that may already hold a choice.
class SoundToggleTest : public ::testing::Test
{
protected:
    SoundToggleTest()
    {
        engine::RegisterCoreTypes();
        engine::RegisterUiTypes();
        RegisterGameTypes();
    }

    void Start()
    {
        _runtime.SetBuildList({{"Game", [this](engine::Scene&) { Build(); }}});
        _runtime.LoadSceneNow(0);
        _runtime.Frame();
    }

    void Build()
    {
        engine::GameObject& button = engine::GameObject::Create("MuteButton");
        _label = &button.AddComponent<engine::Text>();
        _toggle = &button.AddComponent<SoundToggle>();
        // Wired as part of the scene build, so the toggle already has its label when Start runs
        // its frame.
        _fields.SetRef(*_toggle, "_label", _label);
    }

    testing_support::DataFolder _data;
    testing_support::FieldSetter _fields;
    engine::Runtime _runtime;
    engine::Text* _label = nullptr;
    SoundToggle* _toggle = nullptr;
};

TEST_F(SoundToggleTest, TheLabelShowsTheStoredChoiceAtTheStart)
{
    // Stored before Start, so the choice is there before the toggle exists.
    engine::PreferenceStore::SetInt(engine::AudioSystem::MutedKey, 1);
    Start();
    EXPECT_EQ(_label->GetText(), Off);
}

TEST_F(SoundToggleTest, TheLabelFollowsAChoiceMadeOutsideTheGame)
{
    Start();
    EXPECT_EQ(_label->GetText(), On);
    // The label is expected to change within this call: no frame runs before the checks.
    _toggle->Toggle();
    EXPECT_TRUE(engine::Audio::IsMuted());
    EXPECT_EQ(_label->GetText(), Off);

    // What a web page's own mute button does: it sets the stored choice directly.
    engine::Audio::SetMuted(false);
    _runtime.Frame();
    EXPECT_EQ(_label->GetText(), On);
    engine::Audio::SetMuted(true);
    _runtime.Frame();
    EXPECT_EQ(_label->GetText(), Off);
}

} // namespace
} // namespace game::test
