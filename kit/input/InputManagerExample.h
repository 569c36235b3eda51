#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine
{
class Transform;
} // namespace engine

namespace kit
{

/// Turns presses and drags of the primary pointer (the mouse button or the first touch) into
/// per-frame flags for a tap and four swipe directions, and moves objects sideways: by a
/// horizontal hold within bounds, or one lane per swipe with a short glide.
///
/// A press that travels more than 100 pixels from where it began is one swipe, horizontal when
/// |x| > |y| and vertical otherwise (so an exact diagonal is vertical); it then ends, so a
/// press yields at most one swipe. Each flag holds for exactly the frame it was recognised in.
class InputManagerExample : public engine::Component
{
public:
    /// The first input manager created; a later one does not replace it.
    static engine::Ref<InputManagerExample> Instance;
    /// True in the frame a press began.
    static bool Tap;
    static bool SwipeLeft;
    static bool SwipeRight;
    static bool SwipeUp;
    static bool SwipeDown;

    /// Pixels a press must travel, strictly more, to be a swipe.
    static constexpr float SwipeDistance = 100.0f;

    /// Reads this frame's pointer and touches and sets the flags (run every frame).
    void DetectSwipe();
    /// Ends the press under way: not dragging, start and delta zero.
    void Reset();

    /// The position the transform should take this frame: its x moved by the horizontal hold
    /// (the first touch's movement, or the "Mouse X" axis while the button is held) times
    /// xSpeed and the frame time, clamped to [minX, maxX]. The transform itself is not moved.
    engine::Vector3 HoldToMoveHorizontalInput(engine::Transform& playerTransform, float minX, float maxX, float xSpeed);
    /// Starts a glide of one lane (unitDistance world units along world x) over `duration`
    /// seconds when a left or right swipe was recognised this frame, unless a glide runs or
    /// the lane limit on that side is reached. Meant to be called every frame.
    void SwipeToMoveInput(engine::Transform& playerPosition, float unitDistance, float duration, int leftSwipeLimit,
                          int rightSwipeLimit);

    bool IsDragging() const { return isDragging; }
    engine::Vector2 StartTouch() const { return startTouch; }
    engine::Vector2 SwipeDelta() const { return swipeDelta; }
    /// The current lane relative to the start: +1 per step right, -1 per step left.
    int SwipeCount() const { return swipeCount; }
    /// True while a glide runs.
    bool IsMoving() const { return isMoving; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Moves x from the transform's position toward position + direction over totalDuration,
    /// one step a frame; y and z keep whatever else moves the object.
    engine::Routine MoveHorizontalRoutine(engine::Ref<engine::Transform> transform, engine::Vector3 direction,
                                          float totalDuration);

    bool isDragging = false;
    engine::Vector2 startTouch;
    engine::Vector2 swipeDelta;
    int swipeCount = 0;
    bool isMoving = false;
    float _lastTouchedX = 0.0f;
};

} // namespace kit
