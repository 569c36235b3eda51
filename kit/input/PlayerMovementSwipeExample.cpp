#include "kit/input/PlayerMovementSwipeExample.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "kit/utils/VeskUtility.h"

namespace kit
{

void PlayerMovementSwipeExample::Update()
{
    engine::Transform& transform = GetTransform();
    VeskUtility::SwipeToMoveInput(transform, UnitDistance, Duration, LeftSwipeLimit, RightSwipeLimit);
    // The forward direction (a world vector) is applied along the object's own axes, so a
    // turned runner turns it once more; unturned it simply runs along +z.
    engine::Vector3 forward = transform.Rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
    engine::Vector3 step = forward * (ForwardSpeed * engine::Time::DeltaTime());
    transform.SetPosition(transform.Position() + transform.Rotation() * step);
}

} // namespace kit
