#pragma once

#include <filesystem>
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
/// it runs on and quitting.
class Application
{
public:
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    /// The folder for saves and preferences: the one set with SetPersistentDataPath (the
    /// --data-dir option), else $XDG_DATA_HOME/typedrop, else ~/.local/share/typedrop.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    static RuntimePlatform Platform();
    static const char* PlatformName();

    /// Sends OnApplicationQuit to every component of every loaded scene, then asks the frame
    /// loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    /// Clears the quit request; for a new run in the same process (tests).
    static void ResetQuit();
};

} // namespace engine
