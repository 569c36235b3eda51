/*
 * Each frame the object's position is replaced by the one the shared hold input computes from it;
 * with no input manager registered, that is the current position.
 */
#include "kit/input/PlayerMovementHoldExample.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "kit/utils/VeskUtility.h"

namespace kit
{

void PlayerMovementHoldExample::Update()
{
    engine::Transform& transform = GetTransform();
    transform.SetPosition(VeskUtility::HoldToMoveHorizontalInput(transform, MinX, MaxX, XSpeed));
}

} // namespace kit
