#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine
{

enum class RuntimePlatform
{
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGLPlayer
};

/// The application as a whole: frame-rate target, the persistent data folder, the platform
/// it runs on and quitting. The frame-rate target and the quit request are the current run's
/// (its RuntimeContext); the data folder and the platform are given to the whole process.
class Application
{
public:
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    /// The folder for saves and preferences: the one set with SetPersistentDataPath (the
    /// --data-dir option), else $XDG_DATA_HOME/typedrop, else ~/.local/share/typedrop.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    /// The platform the application runs on: the one it was built for, unless one was set.
    static RuntimePlatform Platform();
    /// Makes the application report another platform (for tests of platform-dependent
    /// start-up); nullopt goes back to the real one.
    static void SetPlatform(std::optional<RuntimePlatform> platform);
    static const char* PlatformName();

    /// Sends OnApplicationQuit to every component of every loaded scene, then asks the frame
    /// loop to stop after the current frame.
    static void Quit();
    /// Whether the current run was asked to quit (a new runtime starts without the request).
    static bool QuitRequested();
};

} // namespace engine
