/*
 * Keeps process-wide settings in one static struct reached through State(). The data path and the
 * platform are overrides: while unset, their getters work out an answer on each call and store
 * nothing. Quit notifies the current runtime and then raises a flag, which stays up until
 * ResetQuit.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

#include <cstdlib>
#include <optional>

namespace engine
{
namespace
{
struct AppState
{
    int targetFrameRate = -1;
    std::filesystem::path dataPath;
    bool quitRequested = false;
    std::optional<RuntimePlatform> platform;
};

AppState& State()
{
    static AppState state;
    return state;
}
} // namespace

void Application::SetTargetFrameRate(int fps)
{
    State().targetFrameRate = fps;
}
int Application::TargetFrameRate()
{
    return State().targetFrameRate;
}

std::filesystem::path Application::PersistentDataPath()
{
    auto& state = State();
    // An empty path means no override, so setting one brings back the environment lookup.
    if (!state.dataPath.empty())
    {
        return state.dataPath;
    }
    // A variable that is set but empty counts as unset, since joining it would give the relative
    // path "typedrop".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    {
        return std::filesystem::path(xdg) / "typedrop";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        return std::filesystem::path(home) / ".local" / "share" / "typedrop";
    }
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
    // Targets matched by none of the tests above also report Linux.
    return RuntimePlatform::LinuxPlayer;
#endif
}

const char* Application::PlatformName()
{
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
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new platform lacks a case.
    return "LinuxPlayer";
}

void Application::Quit()
{
    // The hooks run before the flag goes up, so during a first Quit they still see QuitRequested()
    // as false. Without a runtime only the flag is set.
    if (Runtime* runtime = Runtime::Current())
    {
        runtime->SendApplicationQuit();
    }
    State().quitRequested = true;
}

bool Application::QuitRequested()
{
    return State().quitRequested;
}
void Application::ResetQuit()
{
    State().quitRequested = false;
}

} // namespace engine
