/*
 * A static front for delayed calls, log markup, and player input. Hold and swipe requests are
 * forwarded to the registered input manager, while the joystick direction is computed here from
 * the joystick's vector and the cached camera's heading. A missing input component is reported as
 * an error and answered with a neutral result. Those errors go straight to the log, so the
 * development logging switch, which starts off when NDEBUG is defined, does not silence them.
 */
#include "kit/utils/VeskUtility.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "frame/GameManager.h"
#include "kit/input/InputManagerExample.h"
#include "kit/input/JoystickMovement.h"

#include <cmath>

namespace kit
{
namespace
{
engine::Ref<engine::Camera> _camera;

#ifdef NDEBUG
bool _developmentLogging = false;
#else
bool _developmentLogging = true;
#endif

// Parameters are taken by value so the coroutine keeps its own copies across the wait; references
// could dangle once the caller has returned.
engine::Routine CallAfter(std::function<void()> call, float delay)
{
    co_await engine::WaitForSeconds(delay);
    call();
}

void ReportMissingInputManager(const char* operation)
{
    engine::Log::Error(std::string("VeskUtility::") + operation +
                       ": no InputManagerExample is registered; add one to the scene");
}
} // namespace

// Without a game manager the function is dropped: it is never called and nothing is logged.
void VeskUtility::FunctionDelayer(std::function<void()> funtionToDelay, float delayDuration)
{
    // The routine belongs to the game manager: it stops when that object is deactivated or destroyed.
    if (frame::GameManager* host = frame::GameManager::instance.Get())
    {
        host->StartCoroutine(CallAfter(std::move(funtionToDelay), delayDuration));
    }
}

std::string VeskUtility::Color(const std::string& myString, const std::string& color)
{
    // The space after the opening tag belongs to the coloured text. It is what separates two
    // coloured words that are joined directly.
    return "<color=" + color + "> " + myString + "</color>";
}

std::string VeskUtility::Bold(const std::string& myString)
{
    return "<b>" + myString + "</b>";
}

std::string VeskUtility::Italic(const std::string& myString)
{
    return "<i>" + myString + "</i>";
}

void VeskUtility::DoLog(engine::LogLevel LogMethod, const std::string& prefix, const engine::Object& obj,
                        const std::string& msg)
{
    if (!_developmentLogging)
    {
        return;
    }
    // A component goes by the name of its scene object, as everywhere in the log.
    const auto* component = dynamic_cast<const engine::Component*>(&obj);
    const std::string& name = component != nullptr ? component->GetGameObject().Name() : obj.Name();
    engine::Log::Write(LogMethod, prefix + msg + " [" + name + "]");
}

bool VeskUtility::DevelopmentLogging()
{
    return _developmentLogging;
}

void VeskUtility::SetDevelopmentLogging(bool on)
{
    _developmentLogging = on;
}

engine::Camera* VeskUtility::Camera()
{
    // The main camera is looked up only while the cached reference is empty, such as on first use
    // or after the camera was destroyed. As long as the cached one lives, a change of main camera
    // goes unnoticed.
    if (!_camera)
    {
        _camera = engine::Camera::Main();
    }
    return _camera.Get();
}

engine::Vector3 VeskUtility::HoldToMoveHorizontalInput(engine::Transform& playerTransform, float minX, float maxX,
                                                       float xSpeed)
{
    if (!InputManagerExample::Instance)
    {
        ReportMissingInputManager("HoldToMoveHorizontalInput");
        // Returning the current position lets a caller assign the result without moving.
        return playerTransform.Position();
    }
    return InputManagerExample::Instance->HoldToMoveHorizontalInput(playerTransform, minX, maxX, xSpeed);
}

void VeskUtility::SwipeToMoveInput(engine::Transform& playerTransform, float unitDistance, float duration,
                                   int leftSwipeLimit, int rightSwipeLimit)
{
    if (!InputManagerExample::Instance)
    {
        ReportMissingInputManager("SwipeToMoveInput");
        return;
    }
    InputManagerExample::Instance->SwipeToMoveInput(playerTransform, unitDistance, duration, leftSwipeLimit,
                                                    rightSwipeLimit);
}

engine::Vector2 VeskUtility::VeskJoystickInput(engine::Transform& playerTransform, bool canRotate)
{
    if (!JoystickMovement::Instance)
    {
        engine::Log::Error("VeskUtility::VeskJoystickInput: the JoystickMovement component is not assigned in the "
                           "joystick template; please assign it");
        return {};
    }
    engine::Vector2 v = JoystickMovement::Instance->joystickVector;
    // Since atan2(0, 0) is 0, an idle joystick would otherwise yield a full unit vector and turn
    // the player.
    if (std::fabs(v.y) + std::fabs(v.x) == 0.0f)
    {
        return {};
    }
    // Without a camera the heading is 0: directions are taken as world directions.
    engine::Camera* camera = Camera();
    float heading = camera != nullptr ? camera->GetTransform().EulerAngles().y : 0.0f;
    // The stick's angle in degrees runs from +x toward +y, while the heading runs from +z toward
    // +x, hence the subtraction. Stick up (0, 1) with a heading of 90 gives 90 - 90 = 0, so the
    // result is (1, 0): world +x, the way that camera faces.
    float angle = (std::atan2(v.y, v.x) * 57.29578f - heading) * 0.017453292f;
    engine::Vector2 result{std::cos(angle), std::sin(angle)};
    if (canRotate)
    {
        // Facing (cos a, 0, sin a): a turn about the world's up axis, forward being +z.
        float yaw = std::atan2(result.x, result.y) * engine::Mathf::Rad2Deg;
        // With x as the first atan2 argument the yaw counts from +z: a result of (0, 1) gives 0
        // and (1, 0) gives 90. Any earlier pitch or roll is overwritten with 0.
        playerTransform.SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    return result;
}

} // namespace kit
