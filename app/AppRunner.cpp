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
#include <memory>
#include <optional>
#include <set>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef TYPEDROP_CONTENT_DIR
#define TYPEDROP_CONTENT_DIR "content"
#endif

namespace app
{

void TerminalSink(engine::LogLevel level, const std::string& text)
{
    if (level != engine::LogLevel::Info)
    {
        std::cerr << "[" << engine::Log::LevelName(level) << "] " << text << "\n";
    }
}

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

StopRule StopRuleOf(const Options& options, double lastCommandAt, bool window)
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
    return {lastCommandAt + QuietLimitSeconds, "limit", true};
}

/// How a run ended: its exit code and the reason its last trace line gives.
struct RunEnd
{
    int Code = ExitOk;
    std::string Reason;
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

/// Reports the exception being handled and returns how it ends the run.
RunEnd EndOfFailure()
{
    try
    {
        throw;
    }
    catch (const engine::ContentError& e)
    {
        std::cerr << "typedrop: bad content: " << e.what() << "\n";
        return {ExitBadContent, "bad content"};
    }
    catch (const std::exception& e)
    {
        std::cerr << "typedrop: runtime error: " << e.what() << "\n";
        return {ExitRuntimeError, "runtime error"};
    }
}

/// One run of the game from its first frame to its end. A desktop calls Frame in a loop; a
/// browser calls it once a display refresh after RunGame has returned, so the run lives on the heap.
class GameRun
{
public:
    GameRun(const Options& options, std::vector<ScriptCommand> commands, std::unique_ptr<TraceFile> trace)
        : _options(options), _lastCommandAt(commands.empty() ? 0.0 : commands.back().At), _trace(std::move(trace)),
          _terminal(engine::Log::AddSink(TerminalSink)), _content(ContentRoot(options)),
          _render(_runtime.System<engine::RenderSystem>()),
          _script(std::move(commands), options.Script ? options.Script->string() : std::string(), ScreenPointOf,
                  [this](const std::string& file) { RequestScreenshot(file); }),
          _quiet(_runtime)
    {
    }

    ~GameRun() { engine::Log::RemoveSink(_terminal); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Opens the window (or falls back to headless) and loads the first scene; how the run
    /// ends when it cannot start.
    std::optional<RunEnd> Start()
    {
        const Size2 size = _options.Size.value_or(
            Size2{engine::InputSystem::DefaultScreenWidth, engine::InputSystem::DefaultScreenHeight});
        if (!_options.Headless)
        {
            std::string whyNot;
            _window =
                _render.OpenWindow("Typedrop", size.Width, size.Height, whyNot, Drawing(engine::DefaultWindowDrawing));
            if (!_window)
            {
                _fallbackShot = LastRunScreenshot();
                std::cout << "typedrop: no display (" << whyNot
                          << "), so running headless; the last frame will be saved to " << _fallbackShot->string()
                          << "\n";
            }
        }
        // Headless pictures are drawn only when asked for; the target is made now when a
        // picture size or a way of drawing is given, so that the game lays out for it from the
        // start and draws it the way asked.
        if (!_window && (_options.Size || _options.DrawInMemory) &&
            !_render.UseOffscreen(size.Width, size.Height, Drawing(engine::WindowDrawing::InMemory)))
        {
            return RunEnd{ExitRuntimeError, "no off-screen target"};
        }
        try
        {
            AttachContent(_runtime, _content);
#ifdef TYPEDROP_HAVE_MIXER
            if (_window)
            {
                _runtime.System<engine::AudioSystem>().SetBackend(engine::OpenMixer(_content.Root() / "sounds"));
            }
#endif
            if (_options.Level)
            {
                engine::PreferenceStore::SetInt(game::LevelSystem::LEVEL_NUMBER, *_options.Level);
            }
            _runtime.LoadSceneNow(StartScene(_options, _runtime.SceneCount()));
        }
        catch (...)
        {
            return EndOfFailure();
        }
        _stop = StopRuleOf(_options, _lastCommandAt, _window);
        _last = SDL_GetPerformanceCounter();
        return std::nullopt;
    }

    /// Runs one frame: events, the script, due screenshots and the runtime's frame. Returns how
    /// the run ended once it has.
    std::optional<RunEnd> Frame()
    {
        try
        {
            std::optional<RunEnd> end = RunFrame();
            if (end)
            {
                ReportUntakenScreenshots(*end);
            }
            if (end && _fallbackShot)
            {
                RequestScreenshot(_fallbackShot->string());
                _runtime.Frame(HeadlessFrame);
            }
            if (end && _unwrittenShot && end->Code == ExitOk)
            {
                // The render system has logged why; a run asked for pictures it did not get failed.
                std::cerr << "typedrop: the screenshot " << *_unwrittenShot << " could not be written\n";
                end = RunEnd{ExitRuntimeError, "screenshot not written"};
            }
            return end;
        }
        catch (...)
        {
            return EndOfFailure();
        }
    }

    bool Windowed() const
    {
        return _window;
    }

    /// Sleeps what is left of this frame's share of the target frame rate.
    void WaitForNextFrame() const
    {
        int fps = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - _last) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        double left = 1.0 / fps - spent;
        if (left > 0.0)
        {
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }

private:
    std::optional<RunEnd> RunFrame()
    {
        float dt = HeadlessFrame;
        if (_window)
        {
            if (!PumpSdlEvents())
            {
                return RunEnd{ExitOk, "window closed"};
            }
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::min(LongestFrame,
                          static_cast<float>(now - _last) / static_cast<float>(SDL_GetPerformanceFrequency()));
            _last = now;
        }
        std::string error;
        if (_options.Script && !_script.Step(engine::Time::UnscaledTimeExact(), error))
        {
            std::cerr << "typedrop: " << error << "\n";
            return RunEnd{ExitBadArguments, "script error"};
        }
        TakeDueScreenshots();
        _runtime.Frame(dt);
        const double now = engine::Time::UnscaledTimeExact();
        if (engine::Application::QuitRequested())
        {
            return RunEnd{ExitOk, "quit"};
        }
        if (now + ClockSlack >= _stop.At)
        {
            return RunEnd{ExitOk, _stop.Reason};
        }
        if (_stop.WhenQuiet && _quiet.Quiet(InputDone(), now))
        {
            return RunEnd{ExitOk, "quiet"};
        }
        return std::nullopt;
    }

    /// A screenshot of the command line that the run ended before is an error of the arguments.
    void ReportUntakenScreenshots(RunEnd& end) const
    {
        for (const auto& shot : _options.Screenshots)
        {
            if (_taken.contains(&shot))
            {
                continue;
            }
            std::cerr << "typedrop: the screenshot at " << shot.At << " s (" << shot.File.string()
                      << ") was not taken: the run ended at " << engine::Time::UnscaledTimeExact() << " s\n";
            if (end.Code == ExitOk)
            {
                end = {ExitBadArguments, "screenshot not taken"};
            }
        }
    }

    bool InputDone() const
    {
        return (!_options.Script || _script.Done()) && _taken.size() == _options.Screenshots.size();
    }

    void TakeDueScreenshots()
    {
        for (const auto& shot : _options.Screenshots)
        {
            if (!_taken.contains(&shot) && shot.At <= engine::Time::UnscaledTimeExact() + ClockSlack)
            {
                _taken.insert(&shot);
                RequestScreenshot(shot.File.string());
            }
        }
    }

    /// Asks for a screenshot and remembers the first one that could not be written.
    void RequestScreenshot(const std::string& file)
    {
        _render.RequestScreenshot(file,
                                  [this](const std::string& path, bool written)
                                  {
                                      if (!written && !_unwrittenShot)
                                      {
                                          _unwrittenShot = path;
                                      }
                                  });
    }

    /// The drawing --draw asked for, else the fallback.
    engine::WindowDrawing Drawing(engine::WindowDrawing fallback) const
    {
        if (!_options.DrawInMemory)
        {
            return fallback;
        }
        return *_options.DrawInMemory ? engine::WindowDrawing::InMemory : engine::WindowDrawing::Direct;
    }

    const Options _options;
    const double _lastCommandAt; // when the script's last command is due (0 without one)
    std::unique_ptr<TraceFile> _trace;
    int _terminal; // the log sink of the run's terminal output
    // The content outlives the runtime: the runtime's build list and its scenes' assets and
    // templates belong to it (members are destroyed in reverse order).
    engine::ContentDatabase _content;
    engine::Runtime _runtime;
    engine::RenderSystem& _render;
    ScriptPlayer _script;
    QuietWatch _quiet;
    bool _window = false;
    std::optional<std::filesystem::path> _fallbackShot;
    StopRule _stop;
    Uint64 _last = 0;
    std::set<const ScheduledScreenshot*> _taken;
    std::optional<std::string> _unwrittenShot;
};

/// Ends the trace with the reason the run ended for and returns its exit code.
int Ended(const RunEnd& end)
{
    engine::Trace::Record("end", {{"reason", end.Reason}, {"code", end.Code}});
    return end.Code;
}

#ifdef __EMSCRIPTEN__
void WebFrame(void* run)
{
    auto* game = static_cast<GameRun*>(run);
    if (std::optional<RunEnd> end = game->Frame())
    {
        emscripten_cancel_main_loop();
        int code = Ended(*end);
        delete game;
        std::cout << "typedrop: the run ended with exit code " << code << std::endl;
    }
}
#endif

} // namespace

#ifdef __EMSCRIPTEN__
/// For the page's test: the loudest sample the audio device was handed since the last call
/// (0 while the browser holds the sound back or nothing plays).
extern "C" EMSCRIPTEN_KEEPALIVE int typedrop_audio_peak()
{
    return engine::MixerBackend::TakeOutputPeak();
}
#endif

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
    auto trace = std::make_unique<TraceFile>();
    if (options.Trace && !trace->Open(*options.Trace))
    {
        std::cerr << "typedrop: cannot open the trace file '" << *options.Trace << "'\n";
        return ExitBadArguments;
    }

    auto run = std::make_unique<GameRun>(options, std::move(commands), std::move(trace));
    std::optional<RunEnd> end = run->Start();
#ifdef __EMSCRIPTEN__
    if (!end)
    {
        // The browser owns the loop: it calls the frame once a display refresh from now on.
        emscripten_set_main_loop_arg(WebFrame, run.release(), 0, false);
        return ExitOk;
    }
#else
    while (!end)
    {
        end = run->Frame();
        if (!end && run->Windowed())
        {
            run->WaitForNextFrame();
        }
    }
#endif
    return Ended(*end);
}

} // namespace app
