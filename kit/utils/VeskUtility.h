#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <concepts>
#include <functional>
#include <sstream>
#include <string>

namespace engine
{
class Camera;
class Transform;
} // namespace engine

namespace kit
{

/// The kit's static services: a delayed call on the game manager, rich-text markup for log
/// texts, three logging operations, the cached main camera, and the input operations that
/// forward to the registered InputManagerExample and JoystickMovement.
class VeskUtility
{
public:
    /// Calls the callback once after `delayDuration` seconds of game time, on a routine of the
    /// frame's game manager; never before this call returns. Without a live game manager the
    /// callback is never called, and neither is it when the game manager's object is
    /// deactivated or destroyed before the delay has passed.
    static void FunctionDelayer(std::function<void()> funtionToDelay, float delayDuration);

    /// "<color=" + color + "> " + myString + "</color>" (the space belongs to the format).
    static std::string Color(const std::string& myString, const std::string& color);
    static std::string Bold(const std::string& myString);
    static std::string Italic(const std::string& myString);

    /// Information, no prefix.
    template <class M> static void Log(const engine::Object& myObj, const M& msg)
    {
        DoLog(engine::LogLevel::Info, "", myObj, ToText(msg));
    }
    /// Information, prefixed with a green "♥ ♥ ".
    template <class M> static void LogSuccess(const engine::Object& myObj, const M& msg)
    {
        DoLog(engine::LogLevel::Info, Color("♥ ♥ ", "green"), myObj, ToText(msg));
    }
    /// An error, prefixed with a red "⁉ ".
    template <class M> static void LogError(const engine::Object& myObj, const M& msg)
    {
        DoLog(engine::LogLevel::Error, Color("⁉ ", "red"), myObj, ToText(msg));
    }
    /// Writes prefix + msg + " [object name]" (a component's scene object's name) to the engine's log while development
    /// logging is on, and nothing otherwise (the shipped build).
    static void DoLog(engine::LogLevel LogMethod, const std::string& prefix, const engine::Object& obj,
                      const std::string& msg);
    /// Development logging: on in builds with assertions (NDEBUG not defined), off otherwise.
    static bool DevelopmentLogging();
    static void SetDevelopmentLogging(bool on);

    /// The main camera, looked up on first use and again whenever the kept one is gone; null
    /// while there is none.
    static engine::Camera* Camera();

    /// HoldToMoveHorizontalInput of the registered InputManagerExample. Without one, an error
    /// is logged and the transform's own position is returned.
    static engine::Vector3 HoldToMoveHorizontalInput(engine::Transform& playerTransform, float minX, float maxX,
                                                     float xSpeed);
    /// SwipeToMoveInput of the registered InputManagerExample; without one, an error is logged.
    static void SwipeToMoveInput(engine::Transform& playerTransform, float unitDistance, float duration,
                                 int leftSwipeLimit, int rightSwipeLimit);
    /// The joystick's direction turned by the camera's heading, on the ground plane (x for
    /// world x, y for world z), of length 1 or zero while the joystick is idle. With canRotate
    /// the transform is turned to face it. Without a registered joystick an error is logged
    /// and the zero vector returned.
    static engine::Vector2 VeskJoystickInput(engine::Transform& playerTransform, bool canRotate);

private:
    template <class M> static std::string ToText(const M& msg)
    {
        if constexpr (std::convertible_to<const M&, std::string>)
        {
            return std::string(msg);
        }
        else
        {
            std::ostringstream text;
            text << msg;
            return text.str();
        }
    }
};

} // namespace kit
