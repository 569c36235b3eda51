/*
 * Each frame's update turns the pointer state into static flags, and movement helpers called by
 * other code act on them. A press records its start, the distance from there decides on a swipe,
 * and recognising one ends the press. The lane helper reads the swipe flags and starts a coroutine
 * that glides the object, with a moving flag blocking further swipes meanwhile. The hold helper
 * reads the input directly and only returns a position.
 */
#include "kit/input/InputManagerExample.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"

#include <cmath>
#include <sstream>

namespace kit
{

engine::Ref<InputManagerExample> InputManagerExample::Instance;
bool InputManagerExample::Tap = false;
bool InputManagerExample::SwipeLeft = false;
bool InputManagerExample::SwipeRight = false;
bool InputManagerExample::SwipeUp = false;
bool InputManagerExample::SwipeDown = false;

void InputManagerExample::Awake()
{
    if (!Instance)
    {
        Instance = this;
    }
}

void InputManagerExample::OnDisable()
{
    // Deactivation stops a running glide; without this no swipe would move anything again.
    isMoving = false;
}

void InputManagerExample::Update()
{
    DetectSwipe();
}

void InputManagerExample::Reset()
{
    isDragging = false;
    startTouch = {};
    swipeDelta = {};
}

void InputManagerExample::DetectSwipe()
{
    using engine::Input;
    // Cleared before anything is read, which limits a flag to one frame. Code that runs earlier in
    // the frame than this update still sees the previous frame's flags.
    SwipeRight = SwipeLeft = SwipeUp = SwipeDown = Tap = false;

    if (Input::GetMouseButtonDown(0))
    {
        Tap = true;
        isDragging = true;
        startTouch = Input::MousePosition();
    }
    else if (Input::GetMouseButtonUp(0))
    {
        Reset();
    }

    if (Input::TouchCount() > 0)
    {
        engine::Touch touch = Input::GetTouch(0);
        if (touch.Phase == engine::TouchPhase::Began)
        {
            Tap = true;
            isDragging = true;
            startTouch = touch.Position;
        }
        else if (touch.Phase == engine::TouchPhase::Ended || touch.Phase == engine::TouchPhase::Canceled)
        {
            Reset();
        }
    }

    // On touch screens the pointer follows the first touch, so the mouse covers both.
    swipeDelta = {};
    // Once a swipe has ended the press, isDragging is false and the delta stays zero, even with
    // the button still held, until a new press begins.
    if (isDragging && Input::GetMouseButton(0))
    {
        swipeDelta = Input::MousePosition() - startTouch;
    }

    // A drag of (-120, 50) is 130 pixels long, so it counts; 120 is more than 50, so it is
    // horizontal, and the negative x makes it a left swipe.
    if (swipeDelta.Magnitude() > SwipeDistance)
    {
        if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y))
        {
            (swipeDelta.x < 0.0f ? SwipeLeft : SwipeRight) = true;
        }
        else
        {
            (swipeDelta.y < 0.0f ? SwipeDown : SwipeUp) = true;
        }
        Reset();
    }
}

engine::Vector3 InputManagerExample::HoldToMoveHorizontalInput(engine::Transform& playerTransform, float minX,
                                                               float maxX, float xSpeed)
{
    using engine::Input;
    float horizontal = 0.0f;
    if (Input::TouchCount() > 0)
    {
        engine::Touch touch = Input::GetTouch(0);
        if (touch.Phase == engine::TouchPhase::Began)
        {
            // Only remembers where the touch began, so the first movement is measured from there
            // and not from an earlier touch.
            _lastTouchedX = touch.Position.x;
        }
        else if (touch.Phase == engine::TouchPhase::Moved)
        {
            // Movement as a share of the screen width, times 5, so it does not depend on
            // resolution: 108 pixels on a 1080-pixel-wide screen give 0.5.
            horizontal = (touch.Position.x - _lastTouchedX) * 5.0f / static_cast<float>(Input::ScreenWidth());
            _lastTouchedX = touch.Position.x;
        }
    }
    else if (Input::GetMouseButton(0))
    {
        horizontal = Input::GetAxis("Mouse X");
    }
    engine::Vector3 position = playerTransform.Position();
    float x = engine::Mathf::Clamp(position.x + horizontal * xSpeed * engine::Time::DeltaTime(), minX, maxX);
    return {x, position.y, position.z};
}

void InputManagerExample::SwipeToMoveInput(engine::Transform& playerPosition, float unitDistance, float duration,
                                           int leftSwipeLimit, int rightSwipeLimit)
{
    // A swipe made during a glide is dropped, not queued, since its flag is gone by the next
    // frame.
    if (isMoving)
    {
        return;
    }
    if (SwipeRight)
    {
        // The sign of a limit does not matter: 2 and -2 both stop at lane 2 on this side and at
        // lane -2 on the left.
        if (swipeCount >= std::abs(rightSwipeLimit))
        {
            return;
        }
        // The lane changes as the glide starts, so SwipeCount is ahead of the visible position
        // until the object lands.
        ++swipeCount;
        StartCoroutine(MoveHorizontalRoutine(&playerPosition, engine::Vector3{unitDistance, 0.0f, 0.0f}, duration));
    }
    if (SwipeLeft)
    {
        if (swipeCount <= -std::abs(leftSwipeLimit))
        {
            return;
        }
        --swipeCount;
        StartCoroutine(MoveHorizontalRoutine(&playerPosition, engine::Vector3{-unitDistance, 0.0f, 0.0f}, duration));
    }
}

// The transform must exist when the routine starts, as its position is read unchecked; after that,
// each step tests it again in case the object is gone.
engine::Routine InputManagerExample::MoveHorizontalRoutine(engine::Ref<engine::Transform> transform,
                                                           engine::Vector3 direction, float totalDuration)
{
    engine::Vector3 start = transform->Position();
    engine::Vector3 target = start + direction;
    float elapsed = 0.0f;
    // With a duration of zero or less the loop is skipped, so nothing is divided by it and the
    // object goes straight to the target.
    while (elapsed < totalDuration && transform)
    {
        isMoving = true;
        // Worked out from the fixed start, so errors do not add up: from x 0 to 2 over 0.4
        // seconds, 0.1 seconds in gives 0.5.
        float x = start.x + (target.x - start.x) * engine::Mathf::Clamp01(elapsed / totalDuration);
        std::ostringstream line;
        line << "target X : " << x;
        engine::Log::Info(line.str());
        engine::Vector3 current = transform->Position();
        transform->SetPosition({x, current.y, current.z});
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The interpolation stops short of the target; land on it so that lanes stay a whole
    // number of steps apart.
    if (transform)
    {
        engine::Vector3 current = transform->Position();
        transform->SetPosition({target.x, current.y, current.z});
    }
    isMoving = false;
}

} // namespace kit
