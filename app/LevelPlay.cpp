/*
 * Plays one candidate text on a level in two halves, split where typing starts. The constructor
 * loads the level and plays the opening tap; Finish carries on from that runtime and clock with
 * the letters and the go key, then reports the outcome. In both halves the script is stepped
 * before each frame, and the first error seen ends the play.
 */
#include "app/LevelPlay.h"

#include "app/AppRunner.h"
#include "app/ObjectLocator.h"
#include "app/ParseNumber.h"
#include "app/QuietWatch.h"
#include "app/ScriptPlayer.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/level/Actions.h"
#include "game/level/LevelSystem.h"

#include <cstdio>

namespace app
{
namespace
{
constexpr float Frame = 1.0f / 60.0f;
// Clock comparisons allow for the rounding of summed 1/60 s frames.
constexpr double ClockSlack = 1e-6;
// When the keyboard is opened and typing starts, as the level's own solutions do it.
constexpr const char* OpenKeyboard = "1.5 tap 270 300\n";
constexpr int TypeAtTenths = 30;
// Tenths of a second between typed letters (a script's "type" spacing) and from the last to go.
constexpr int GoAfterTextTenths = 3;

const char* const ScriptName = "candidate.script";

// Keeps commands from `from` up to but not including `before`. With both halves cut at 3.0, the
// type command falls in the second one alone, so none is lost or played twice.
std::vector<ScriptCommand> CommandsFrom(const std::string& text, double from, double before)
{
    std::vector<ScriptCommand> commands;
    for (const ScriptCommand& command : ParseScriptText(text, ScriptName))
    {
        if (command.At + ClockSlack >= from && command.At + ClockSlack < before)
        {
            commands.push_back(command);
        }
    }
    return commands;
}

std::string Tenths(int tenths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    return text;
}
} // namespace

CandidateScript ScriptFor(int level, const std::string& text)
{
    CandidateScript script;
    script.Text = text;
    // One tenth per byte of text: four letters give 30 + 4 + 3 = 37, so go is pressed at 3.7 s.
    const int goTenths = TypeAtTenths + static_cast<int>(text.size()) + GoAfterTextTenths;
    script.TypeAt = TypeAtTenths / 10.0;
    script.GoAt = goTenths / 10.0;
    script.ScriptText = "# Level " + std::to_string(level) + ": \"" + text +
                        "\", found by typedrop solve. Tap to type, type it, press go.\n" + OpenKeyboard +
                        Tenths(TypeAtTenths) + " type " + text + "\n" + Tenths(goTenths) + " key return\n";
    return script;
}

LevelStart::LevelStart(engine::ContentDatabase& content, int level)
{
    // Added before the content and scene are loaded, so errors logged during loading are caught
    // too. Later errors do not replace the first.
    _sink = engine::Log::AddSink(
        [this](engine::LogLevel severity, const std::string& text)
        {
            if (severity == engine::LogLevel::Error && _firstError.empty())
            {
                _firstError = text;
            }
        });
    AttachContent(_runtime, content);
    engine::PreferenceStore::SetInt(game::LevelSystem::LEVEL_NUMBER, level);
    Options asked;
    asked.Level = level;
    _runtime.LoadSceneNow(StartScene(asked, _runtime.SceneCount()));
    // Every candidate's script agrees with this one's until typing starts.
    const CandidateScript any = ScriptFor(level, "a");
    // Cut off at TypeAt, this leaves the tap at 1.5 s; the letter itself is never typed here.
    ScriptPlayer player(CommandsFrom(any.ScriptText, 0.0, any.TypeAt), ScriptName, ScreenPointOf, {});
    std::string error;
    while (engine::Time::UnscaledTimeExact() + ClockSlack < any.TypeAt)
    {
        if (!player.Step(engine::Time::UnscaledTimeExact(), error))
        {
            // Construction still completes; Finish sees this error and returns without playing a
            // frame.
            _firstError = error;
            break;
        }
        _runtime.Frame(Frame);
    }
}

LevelStart::~LevelStart()
{
    // The sink captures `this`, so it must not outlive the object.
    engine::Log::RemoveSink(_sink);
}

PlayOutcome LevelStart::Finish(const CandidateScript& script, double limit)
{
    PlayOutcome outcome;
    outcome.Error = _firstError;
    double wonAt = -1.0;
    // The handler writes to a local variable, so it has to be unsubscribed before this returns. A
    // negative wonAt means no level change yet.
    game::Actions::OnLevelChanging.Subscribe(this, &outcome, [&wonAt] { wonAt = engine::Time::UnscaledTimeExact(); });
    ScriptPlayer player(CommandsFrom(script.ScriptText, script.TypeAt, MaxSeconds), ScriptName, ScreenPointOf, {});
    QuietWatch quiet(_runtime);
    std::string error;
    while (wonAt < 0.0 && outcome.Error.empty())
    {
        if (!player.Step(engine::Time::UnscaledTimeExact(), error))
        {
            outcome.Error = error;
            break;
        }
        _runtime.Frame(Frame);
        const double now = engine::Time::UnscaledTimeExact();
        // Quiet is asked only after the go key, so stillness during typing cannot end the play.
        // With go at 3.7 and a limit of 10, play stops at the first frame past 13.7 s.
        if (now > script.GoAt + limit || (now > script.GoAt && quiet.Quiet(player.Done(), now)))
        {
            break;
        }
        if (!_firstError.empty())
        {
            outcome.Error = _firstError;
        }
    }
    game::Actions::OnLevelChanging.Unsubscribe(this, &outcome);
    if (wonAt >= 0.0)
    {
        outcome.Won = true;
        // A level change at 6.2 s after go at 3.7 s counts as 2.5 s.
        outcome.WinSeconds = wonAt - script.GoAt;
    }
    return outcome;
}

} // namespace app
