#include "app/AppRunner.h"

#include "app/ObjectLocator.h"
#include "app/ScriptPlayer.h"
#include "app/SdlInput.h"
#include "app/TraceFile.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/RegisterPhysics2DTypes.h"
#include "engine/physics3d/RegisterPhysics3DTypes.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "frame/RegisterFrameTypes.h"
#include "game/level/LevelSystem.h"
#include "game/level/RegisterGameTypes.h"
#include "persistence/RegisterPersistenceTypes.h"

#include <SDL.h>
#include <iostream>
#include <limits>
#include <memory>
#include <set>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef TYPEDROP_CONTENT_DIR
#define TYPEDROP_CONTENT_DIR "content"
#endif

namespace app
{
namespace
{
constexpr float HeadlessFrame = 1.0f / 60.0f;
// A headless run without --seconds: this long without a script, this long after its last command.
constexpr double DefaultHeadlessSeconds = 10.0;
constexpr double AfterScriptSeconds = 3.0;
// A window frame never advances the game by more than this, however long it took.
constexpr float LongestFrame = 0.1f;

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
    frame::RegisterFrameTypes();
    game::RegisterGameTypes();
}

namespace
{

std::filesystem::path ContentRoot(const Options& options)
{
    return options.ContentDir ? *options.ContentDir : DefaultContentRoot();
}

double StopTime(const Options& options, const std::vector<ScriptCommand>& commands, bool window)
{
    if (options.Seconds)
    {
        return *options.Seconds;
    }
    if (window)
    {
        return std::numeric_limits<double>::infinity();
    }
    return commands.empty() ? DefaultHeadlessSeconds : commands.back().At + AfterScriptSeconds;
}

/// Reports the exception being handled and returns the exit code it ends the run with.
int ExitCodeOfFailure()
{
    try
    {
        throw;
    }
    catch (const engine::ContentError& e)
    {
        std::cerr << "typedrop: bad content: " << e.what() << "\n";
        return ExitBadContent;
    }
    catch (const std::exception& e)
    {
        std::cerr << "typedrop: runtime error: " << e.what() << "\n";
        return ExitRuntimeError;
    }
}

/// One run of the game from its first frame to its end. A desktop calls Frame in a loop; a
/// browser calls it once a display refresh after RunGame has returned, so the run lives on the heap.
class GameRun
{
public:
    GameRun(const Options& options, std::vector<ScriptCommand> commands, std::unique_ptr<TraceFile> trace)
        : _options(options), _trace(std::move(trace)), _content(ContentRoot(options)),
          _render(_runtime.System<engine::RenderSystem>()), _commands(std::move(commands)),
          _script(_commands, options.Script ? options.Script->string() : std::string(), ScreenPointOf,
                  [this](const std::string& file) { _render.RequestScreenshot(file); })
    {
    }

    /// Opens the window (or falls back to headless) and loads the first scene; the exit code
    /// when the run cannot start.
    std::optional<int> Start()
    {
        if (!_options.Headless)
        {
            _window = _render.OpenWindow("Typedrop", engine::InputSystem::DefaultScreenWidth,
                                         engine::InputSystem::DefaultScreenHeight);
            if (!_window)
            {
                std::cout << "typedrop: no display found; running headless\n";
                _fellBack = true;
            }
        }
        try
        {
            AttachContent(_runtime, _content);
            if (_options.Level)
            {
                engine::PreferenceStore::SetInt(game::LevelSystem::LEVEL_NUMBER, *_options.Level);
            }
            _runtime.LoadSceneNow(0);
        }
        catch (...)
        {
            return ExitCodeOfFailure();
        }
        _stopAt = StopTime(_options, _commands, _window);
        _last = SDL_GetPerformanceCounter();
        return std::nullopt;
    }

    /// Runs one frame: events, the script, due screenshots and the runtime's frame. Returns the
    /// exit code once the run has ended.
    std::optional<int> Frame()
    {
        try
        {
            std::optional<int> code = RunFrame();
            if (code && _fellBack)
            {
                ShootLastFrame();
            }
            return code;
        }
        catch (...)
        {
            return ExitCodeOfFailure();
        }
    }

    bool Windowed() const { return _window; }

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
    std::optional<int> RunFrame()
    {
        float dt = HeadlessFrame;
        if (_window)
        {
            if (!PumpSdlEvents())
            {
                return ExitOk;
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
            return ExitBadArguments;
        }
        TakeDueScreenshots();
        _runtime.Frame(dt);
        if (engine::Application::QuitRequested() || engine::Time::UnscaledTimeExact() + 1e-6 >= _stopAt)
        {
            return ExitOk;
        }
        return std::nullopt;
    }

    void TakeDueScreenshots()
    {
        for (const auto& shot : _options.Screenshots)
        {
            if (!_taken.contains(&shot) && shot.At <= engine::Time::UnscaledTimeExact() + 1e-6)
            {
                _taken.insert(&shot);
                _render.RequestScreenshot(shot.File.string());
            }
        }
    }

    /// A run that wanted a window and had none leaves a picture of its last frame.
    void ShootLastFrame()
    {
        std::filesystem::path shot = engine::Application::PersistentDataPath() / "screenshots" / "last-run.png";
        std::filesystem::create_directories(shot.parent_path());
        _render.RequestScreenshot(shot.string());
        _runtime.Frame(HeadlessFrame);
        std::cout << "typedrop: screenshot of the last frame: " << std::filesystem::absolute(shot).string() << "\n";
    }

    const Options _options;
    std::unique_ptr<TraceFile> _trace;
    engine::Runtime _runtime;
    engine::ContentDatabase _content;
    engine::RenderSystem& _render;
    const std::vector<ScriptCommand> _commands;
    ScriptPlayer _script;
    bool _window = false;
    bool _fellBack = false;
    double _stopAt = 0.0;
    Uint64 _last = 0;
    std::set<const ScheduledScreenshot*> _taken;
};

#ifdef __EMSCRIPTEN__
void WebFrame(void* run)
{
    auto* game = static_cast<GameRun*>(run);
    if (std::optional<int> code = game->Frame())
    {
        emscripten_cancel_main_loop();
        delete game;
        std::cout << "typedrop: the run ended with exit code " << *code << std::endl;
    }
}
#endif
} // namespace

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
    auto trace = std::make_unique<TraceFile>();
    if (options.Trace && !trace->Open(*options.Trace))
    {
        std::cerr << "typedrop: cannot open the trace file '" << *options.Trace << "'\n";
        return ExitBadArguments;
    }

    auto run = std::make_unique<GameRun>(options, std::move(commands), std::move(trace));
    if (std::optional<int> code = run->Start())
    {
        return *code;
    }
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls the frame once a display refresh from now on.
    emscripten_set_main_loop_arg(WebFrame, run.release(), 0, false);
    return ExitOk;
#else
    while (true)
    {
        if (std::optional<int> code = run->Frame())
        {
            return *code;
        }
        if (run->Windowed())
        {
            run->WaitForNextFrame();
        }
    }
#endif
}

} // namespace app
