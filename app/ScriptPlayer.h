#pragma once

#include "app/Script.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

namespace app
{

/// Plays a parsed script into the engine's input feed, frame by frame. A tap or key is
/// pressed in one frame and released in the next, as a finger or a key would be; a press
/// stays down until its release, which happens where the pointer was moved last.
class ScriptPlayer
{
public:
    /// Finds the screen point (pixels, origin bottom-left) at the centre of an object, or nothing.
    using Locator = std::function<std::optional<engine::Vector2>(engine::GameObject&)>;
    /// Takes a screenshot into the file (the renderer's job).
    using Screenshotter = std::function<void(const std::string& file)>;

    ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName, Locator locate, Screenshotter screenshot);

    /// Releases what was pressed last frame and runs every command due at `now` (seconds of
    /// the unscaled clock). Returns false with an error naming the line when a command fails.
    bool Step(double now, std::string& error);
    /// Whether every command has run and what it pressed has been released.
    bool Done() const { return _next >= _commands.size() && _releases.empty(); }

private:
    bool Run(const ScriptCommand& command, std::string& error);
    void PressAt(engine::Vector2 point, int button);

    std::vector<ScriptCommand> _commands;
    std::string _fileName;
    Locator _locate;
    Screenshotter _screenshot;
    std::size_t _next = 0;
    std::vector<std::function<void()>> _releases;
    engine::Vector2 _pointer; // where the script last put the pointer
};

} // namespace app
