/*
 * Keeps two sets of values: a process-wide one in a function-local static, and a per-run one held
 * by the current RuntimeContext. A new run therefore starts with fresh run values, while the data
 * folder and platform stay as they were set. The setters just store; the data folder and platform
 * getters work out a fallback on each call when nothing was set.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeContext.h"

#include <cstdlib>
#include <optional>

namespace engine
{
namespace
{
/// What the process is given from outside: the data folder of the command line, the platform.
struct AppState
{
    std::filesystem::path dataPath;
    std::optional<RuntimePlatform> platform;
};

AppState& State()
{
    static AppState state;
    return state;
}

/// What a run decides for itself: its frame rate and whether it has been asked to quit.
struct RunState : ContextState
{
    int TargetFrameRate = -1;
    bool QuitRequested = false;
};

RunState& Run()
{
    return RuntimeContext::Current().State<RunState>();
}
} // namespace

void Application::SetTargetFrameRate(int fps)
{
    Run().TargetFrameRate = fps;
}
int Application::TargetFrameRate()
{
    return Run().TargetFrameRate;
}

std::filesystem::path Application::PersistentDataPath()
{
    auto& state = State();
    // An empty path counts as not set, so passing one to SetPersistentDataPath brings back the
    // lookup below.
    if (!state.dataPath.empty())
    {
        return state.dataPath;
    }
    // A variable that is set but empty is skipped like a missing one; otherwise the result would
    // be the relative path "typedrop".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    {
        return std::filesystem::path(xdg) / "typedrop";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        return std::filesystem::path(home) / ".local" / "share" / "typedrop";
    }
    // With neither variable usable, the folder follows the working directory at the time of the
    // call.
    return std::filesystem::current_path() / ".typedrop-data";
}

void Application::SetPersistentDataPath(std::filesystem::path path)
{
    State().dataPath = std::move(path);
}

void Application::SetPlatform(std::optional<RuntimePlatform> platform)
{
    State().platform = platform;
}

RuntimePlatform Application::Platform()
{
    if (State().platform)
    {
        return *State().platform;
    }
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

const char* Application::PlatformName()
{
    // Without a default case, compilers can warn when an enumerator is added but not named here;
    // the return after the switch covers values outside the enum.
    switch (Platform())
    {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
    }
    return "LinuxPlayer";
}

void Application::Quit()
{
    // The hooks run before the flag is raised, so on a first Quit they still read QuitRequested as
    // false. Without a current runtime, just the flag is set.
    if (Runtime* runtime = Runtime::Current())
    {
        runtime->SendApplicationQuit();
    }
    Run().QuitRequested = true;
}

bool Application::QuitRequested()
{
    return Run().QuitRequested;
}

} // namespace engine
