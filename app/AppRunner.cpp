#include "app/AppRunner.h"

#include "app/ObjectLocator.h"
#include "app/QuietWatch.h"
#include "app/ScriptPlayer.h"
#include "app/SdlInput.h"
#include "app/TraceFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/RegisterPhysics2DTypes.h"
#include "engine/physics3d/RegisterPhysics3DTypes.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "frame/RegisterFrameTypes.h"
#include "frame/SceneSystem.h"
#include "game/level/LevelSystem.h"
#include "game/level/RegisterGameTypes.h"
#include "kit/RegisterKitTypes.h"
#include "persistence/RegisterPersistenceTypes.h"

#ifdef TYPEDROP_HAVE_MIXER
#include "engine/audio/mixer/MixerBackend.h"
#endif

#include <SDL.h>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <unistd.h>

#ifndef TYPEDROP_CONTENT_DIR
#define TYPEDROP_CONTENT_DIR "content"
#endif

namespace app
{
namespace
{
constexpr float HeadlessFrame = 1.0f / 60.0f;
// A headless run without a script or --seconds lasts this long.
constexpr double DefaultHeadlessSeconds = 10.0;
// A scripted headless run without --seconds ends when the game is quiet, at the latest this
// long after the script's last command.
constexpr double QuietLimitSeconds = 60.0;
// A window frame never advances the game by more than this, however long it took.
constexpr float LongestFrame = 0.1f;
// Clock comparisons allow for the rounding of summed 1/60 s frames.
constexpr double ClockSlack = 1e-6;

} // namespace

std::filesystem::path DefaultContentRoot()
{
    return TYPEDROP_CONTENT_DIR;
}

void AttachContent(engine::Runtime& runtime, engine::ContentDatabase& content)
{
    engine::ContentDatabase::SetMain(&content);
    runtime.System<engine::RenderSystem>().SetContentRoot(content.Root());
    runtime.SetBuildList(content.BuildList());
}

void RegisterAllTypes()
{
    engine::RegisterCoreTypes();
    engine::RegisterPhysics2DTypes();
    engine::RegisterPhysics3DTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    persistence::RegisterPersistenceTypes();
    kit::RegisterKitTypes();
    frame::RegisterFrameTypes();
    game::RegisterGameTypes();
}

namespace
{

std::filesystem::path ContentRoot(const Options& options)
{
    return options.ContentDir ? *options.ContentDir : DefaultContentRoot();
}

/// When a run stops: at a time of the unscaled clock (with the reason it then ends for), and
/// for a scripted headless run also as soon as the game is quiet.
struct StopRule
{
    double At = std::numeric_limits<double>::infinity();
    std::string Reason;
    bool WhenQuiet = false;
};

StopRule StopRuleOf(const Options& options, const std::vector<ScriptCommand>& commands, bool window)
{
    const bool whenQuiet = !window && options.Script.has_value();
    if (options.Seconds)
    {
        return {*options.Seconds, "seconds", whenQuiet};
    }
    if (window)
    {
        return {};
    }
    if (!options.Script)
    {
        return {DefaultHeadlessSeconds, "seconds", false};
    }
    return {(commands.empty() ? 0.0 : commands.back().At) + QuietLimitSeconds, "limit", true};
}

/// How a run ended: its exit code and the reason its last trace line gives.
struct RunEnd
{
    int Code = ExitOk;
    std::string Reason;
};

/// Runs frames until the run ends; throws what a frame throws.
class Loop
{
public:
    Loop(const Options& options, engine::Runtime& runtime, engine::RenderSystem& render, ScriptPlayer* script,
         bool window)
        : _options(options), _runtime(runtime), _render(render), _script(script), _window(window), _quiet(runtime)
    {
    }

    RunEnd Run(const StopRule& stop)
    {
        Uint64 last = SDL_GetPerformanceCounter();
        while (true)
        {
            float dt = HeadlessFrame;
            if (_window)
            {
                if (!PumpSdlEvents())
                {
                    return {ExitOk, "window closed"};
                }
                Uint64 now = SDL_GetPerformanceCounter();
                dt = std::min(LongestFrame,
                              static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
                last = now;
            }
            std::string error;
            if (_script != nullptr && !_script->Step(engine::Time::UnscaledTimeExact(), error))
            {
                std::cerr << "typedrop: " << error << "\n";
                return {ExitBadArguments, "script error"};
            }
            TakeDueScreenshots();
            _runtime.Frame(dt);
            const double now = engine::Time::UnscaledTimeExact();
            if (engine::Application::QuitRequested())
            {
                return {ExitOk, "quit"};
            }
            if (now + ClockSlack >= stop.At)
            {
                return {ExitOk, stop.Reason};
            }
            if (stop.WhenQuiet && _quiet.Quiet(InputDone(), now))
            {
                return {ExitOk, "quiet"};
            }
            if (_window)
            {
                WaitForNextFrame(last);
            }
        }
    }

    /// The screenshots of the command line that the run ended before.
    std::vector<const ScheduledScreenshot*> UntakenScreenshots() const
    {
        std::vector<const ScheduledScreenshot*> untaken;
        for (const auto& shot : _options.Screenshots)
        {
            if (!_taken.contains(&shot))
            {
                untaken.push_back(&shot);
            }
        }
        return untaken;
    }

private:
    bool InputDone() const
    {
        return (_script == nullptr || _script->Done()) && _taken.size() == _options.Screenshots.size();
    }

    void TakeDueScreenshots()
    {
        for (const auto& shot : _options.Screenshots)
        {
            if (!_taken.contains(&shot) && shot.At <= engine::Time::UnscaledTimeExact() + ClockSlack)
            {
                _taken.insert(&shot);
                _render.RequestScreenshot(shot.File.string());
            }
        }
    }

    static void WaitForNextFrame(Uint64 frameStart)
    {
        int fps = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        double left = 1.0 / fps - spent;
        if (left > 0.0)
        {
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }

    const Options& _options;
    engine::Runtime& _runtime;
    engine::RenderSystem& _render;
    ScriptPlayer* _script;
    bool _window;
    QuietWatch _quiet;
    std::set<const ScheduledScreenshot*> _taken;
};

/// Where a run that fell back to headless saves its last frame: the data folder's screenshots
/// folder, or the system's temporary folder when that cannot be made (the run itself needs
/// neither).
std::filesystem::path LastRunScreenshot()
{
    const std::filesystem::path folder = engine::Application::PersistentDataPath() / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error)
    {
        return std::filesystem::absolute(folder / "last-run.png");
    }
    // Named by the process: runs at the same time never write over each other's picture.
    const std::filesystem::path fallback =
        std::filesystem::temp_directory_path() / ("typedrop-last-run-" + std::to_string(::getpid()) + ".png");
    std::cerr << "typedrop: cannot create " << folder.string() << " (" << error.message()
              << "); the last frame goes to " << fallback.string() << "\n";
    return fallback;
}
} // namespace

int StartScene(const Options& options, int sceneCount)
{
    // The platform opens the logo scene; a level asked for on the command line goes straight
    // to the first game scene, where the build list has one.
    return options.Level && sceneCount > frame::SceneSystem::FirstGameScene ? frame::SceneSystem::FirstGameScene : 0;
}

int CheckContent(const Options& options)
{
    RegisterAllTypes();
    engine::ContentDatabase content(ContentRoot(options));
    std::vector<engine::ContentError> errors = content.CheckAll();
    for (const auto& e : errors)
    {
        std::cerr << e.what() << "\n";
    }
    if (!errors.empty())
    {
        std::cerr << "typedrop: " << errors.size() << " content error(s) in " << ContentRoot(options).string() << "\n";
        return ExitBadContent;
    }
    std::cout << "content OK: " << ContentRoot(options).string() << "\n";
    return ExitOk;
}

int RunGame(const Options& options)
{
    RegisterAllTypes();
    // Information lines go to the trace only; warnings and errors also to the terminal.
    engine::Log::AddSink(
        [](engine::LogLevel level, const std::string& text)
        {
            if (level != engine::LogLevel::Info)
            {
                std::cerr << "[" << engine::Log::LevelName(level) << "] " << text << "\n";
            }
        });
    if (options.DataDir)
    {
        engine::Application::SetPersistentDataPath(*options.DataDir);
    }
    if (options.Seed)
    {
        engine::Random::Seed(*options.Seed);
    }

    std::vector<ScriptCommand> commands;
    if (options.Script)
    {
        try
        {
            commands = ParseScript(*options.Script);
        }
        catch (const ScriptError& e)
        {
            std::cerr << "typedrop: " << e.what() << "\n";
            return ExitBadArguments;
        }
    }
    TraceFile trace;
    if (options.Trace && !trace.Open(*options.Trace))
    {
        std::cerr << "typedrop: cannot open the trace file '" << *options.Trace << "'\n";
        return ExitBadArguments;
    }

    engine::Runtime runtime;
    engine::ContentDatabase content(ContentRoot(options));
    auto& render = runtime.System<engine::RenderSystem>();

    bool window = false;
    std::optional<std::filesystem::path> fallbackShot;
    if (!options.Headless)
    {
        std::string whyNot;
        window = render.OpenWindow("Typedrop", engine::InputSystem::DefaultScreenWidth,
                                   engine::InputSystem::DefaultScreenHeight, whyNot);
        if (!window)
        {
            fallbackShot = LastRunScreenshot();
            std::cout << "typedrop: no display (" << whyNot
                      << "), so running headless; the last frame will be saved to " << fallbackShot->string() << "\n";
        }
    }

    ScriptPlayer script(commands, options.Script ? options.Script->string() : std::string(), ScreenPointOf,
                        [&render](const std::string& file) { render.RequestScreenshot(file); });
    RunEnd end;
    try
    {
        AttachContent(runtime, content);
#ifdef TYPEDROP_HAVE_MIXER
        if (window)
        {
            runtime.System<engine::AudioSystem>().SetBackend(engine::OpenMixer(content.Root() / "sounds"));
        }
#endif
        if (options.Level)
        {
            engine::PreferenceStore::SetInt(game::LevelSystem::LEVEL_NUMBER, *options.Level);
        }
        runtime.LoadSceneNow(StartScene(options, runtime.SceneCount()));
        Loop loop(options, runtime, render, options.Script ? &script : nullptr, window);
        end = loop.Run(StopRuleOf(options, commands, window));
        for (const ScheduledScreenshot* shot : loop.UntakenScreenshots())
        {
            std::cerr << "typedrop: the screenshot at " << shot->At << " s (" << shot->File.string()
                      << ") was not taken: the run ended at " << engine::Time::UnscaledTimeExact() << " s\n";
            if (end.Code == ExitOk)
            {
                end = {ExitBadArguments, "screenshot not taken"};
            }
        }
        if (fallbackShot)
        {
            render.RequestScreenshot(fallbackShot->string());
            runtime.Frame(HeadlessFrame);
        }
    }
    catch (const engine::ContentError& e)
    {
        std::cerr << "typedrop: bad content: " << e.what() << "\n";
        end = {ExitBadContent, "bad content"};
    }
    catch (const std::exception& e)
    {
        std::cerr << "typedrop: runtime error: " << e.what() << "\n";
        end = {ExitRuntimeError, "runtime error"};
    }
    engine::Trace::Record("end", {{"reason", end.Reason}, {"code", end.Code}});
    return end.Code;
}

} // namespace app
