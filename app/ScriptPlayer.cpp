/*
 * Turns script commands into calls on the engine's input feed, driven by a clock the caller passes
 * in. Step first runs the releases queued by the call before it, then takes due commands in list
 * order through Run. Taps, clicks and keys queue their own release, so they stay down from one
 * Step to the next. Commands share one pointer position: taps, clicks, presses and moves set it,
 * and a release uses it. Click, hide and show can fail, which fills the error text and ends the
 * step at once.
 */
#include "app/ScriptPlayer.h"

#include "app/ObjectLocator.h"
#include "app/ScreenPoint.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/EventSystem.h"
#include "sdk/LocalSocial.h"
#include "sdk/Services.h"

namespace app
{
namespace
{
// Three names are spelled out; any other name is judged by its first character alone, so "a" and
// "abc" give the same key. The cast needs key codes that match character codes. An empty name
// gives code 0.
engine::KeyCode KeyOf(const std::string& name)
{
    if (name == "space")
    {
        return engine::KeyCode::Space;
    }
    if (name == "return")
    {
        return engine::KeyCode::Return;
    }
    if (name == "backspace")
    {
        return engine::KeyCode::Backspace;
    }
    return static_cast<engine::KeyCode>(name[0]);
}

// The active scene is searched first, so an object there wins over one with the same path in the
// scene kept across loads. Returns null when neither has it. A runtime must be current.
engine::GameObject* FindObject(const std::string& path)
{
    engine::Runtime& rt = *engine::Runtime::Current();
    if (auto* found = rt.ActiveScene().FindByPath(path))
    {
        return found;
    }
    return rt.DontDestroyOnLoadScene().FindByPath(path);
}

/// True when the tap went to the object clicked, or to the element it is part of.
bool OnTarget(const engine::GameObject* hit, const engine::GameObject& target)
{
    // The handler may sit on a parent of the target: clicking a label inside a button hits the
    // button, and the label is a child of it. A hit on a child of the target does not count.
    return hit != nullptr && (hit == &target || target.GetTransform().IsChildOf(hit->GetTransform()));
}
} // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName, Locator locate,
                           Screenshotter screenshot)
    : _commands(std::move(commands)), _fileName(std::move(fileName)), _locate(std::move(locate)),
      _screenshot(std::move(screenshot))
{
}

bool ScriptPlayer::Step(double now, std::string& error)
{
    // The list is emptied before any command runs, so what the commands below queue waits for the
    // next Step instead of being released in this one.
    auto releases = std::move(_releases);
    _releases.clear();
    for (auto& release : releases)
    {
        release();
    }
    // A small allowance for the rounding of summed 1/60 s frames.
    while (_next < _commands.size() && _commands[_next].At <= now + 1e-6)
    {
        // _next moves on before the command runs, so a failed command is not tried again. A
        // command that is not yet due holds back those after it, whatever their times. One set for
        // 1.0 runs when the clock reads 0.9999995, as the allowance lifts that to 1.0000005.
        if (!Run(_commands[_next++], error))
        {
            return false;
        }
    }
    return true;
}

// The release is queued with its own copy of the point and button, so a later move in the same
// step does not shift where it lands.
void ScriptPlayer::PressAt(engine::Vector2 point, int button)
{
    _pointer = point;
    engine::InputFeed::PointerMove(point);
    engine::InputFeed::PointerDown(button, point);
    _releases.push_back([point, button] { engine::InputFeed::PointerUp(button, point); });
}

bool ScriptPlayer::Run(const ScriptCommand& command, std::string& error)
{
    using Kind = ScriptCommand::Kind;
    switch (command.What)
    {
        case Kind::Tap:
            // Script pixels count from the top-left corner, as in a screenshot.
            PressAt(FromTopLeft(command.X, command.Y), command.Button);
            return true;
        // No release is queued here, unlike for a tap, so Done can turn true while the button is
        // still down.
        case Kind::Press:
            _pointer = FromTopLeft(command.X, command.Y);
            engine::InputFeed::PointerMove(_pointer);
            engine::InputFeed::PointerDown(command.Button, _pointer);
            return true;
        case Kind::Move:
            _pointer = FromTopLeft(command.X, command.Y);
            engine::InputFeed::PointerMove(_pointer);
            return true;
        case Kind::Release:
            // The script's last pointer position counts here, not coordinates of the command
            // itself.
            engine::InputFeed::PointerUp(command.Button, _pointer);
            return true;
        case Kind::Click:
        {
            engine::GameObject* target = FindObject(command.Argument);
            // The point stays empty when the object is missing, when no locator was given, or when
            // the locator finds none. The error text tells a missing object from one that exists
            // but has no point.
            std::optional<engine::Vector2> point = target != nullptr && _locate ? _locate(*target) : std::nullopt;
            if (!point)
            {
                error = _fileName + ":" + std::to_string(command.Line) + ": click: no object at path '" +
                        command.Argument + "'" + (target != nullptr ? " that can be clicked" : "");
                return false;
            }
            // A real tap at that point: what the hit test finds there takes it, if anything.
            engine::EventSystem* events = engine::EventSystem::Current();
            // The hit serves only the trace record. The press below goes ahead even when nothing
            // or another object would take it.
            engine::GameObject* hit = events != nullptr ? events->PointerHandlerAt(*point) : nullptr;
            engine::Trace::Record("script", {{"op", "click"},
                                             {"path", command.Argument},
                                             {"pos", {point->x, point->y}},
                                             {"hit", hit != nullptr ? nlohmann::json(hit->Name()) : nullptr},
                                             {"onTarget", OnTarget(hit, *target)}});
            PressAt(*point, 0);
            return true;
        }
        case Kind::Inspect:
        {
            engine::GameObject* target = FindObject(command.Argument);
            // A missing object is no failure here: the record then holds just the path and found =
            // false, and the script goes on.
            nlohmann::json record = target != nullptr ? DescribeObject(*target) : nlohmann::json::object();
            record["path"] = command.Argument;
            record["found"] = target != nullptr;
            engine::Trace::Record("inspect", std::move(record));
            return true;
        }
        case Kind::Key:
        {
            engine::KeyCode key = KeyOf(command.Argument);
            engine::InputFeed::KeyDown(key);
            _releases.push_back([key] { engine::InputFeed::KeyUp(key); });
            return true;
        }
        case Kind::Screenshot:
            // Without a screenshotter the command is skipped and still counts as done.
            if (_screenshot)
            {
                _screenshot(command.Argument);
            }
            return true;
        case Kind::Hide:
        case Kind::Show:
            // Other social services have no such switch to set, so the cast gives null for them
            // and the script fails with its line number.
            if (auto* social = dynamic_cast<sdk::LocalSocial*>(&sdk::Services::Social()))
            {
                social->SetGameShown(command.What == Kind::Show);
                return true;
            }
            error = _fileName + ":" + std::to_string(command.Line) +
                    ": hide and show need the local social service stand-in";
            return false;
        case Kind::Quit:
            engine::Application::Quit();
            return true;
    }
    return true;
}

} // namespace app
