/*
 * Resets a transform with a world position but a local rotation, so a rotated parent still turns
 * it.
 */
#include "frame/EventManager.h"

#include "engine/core/Transform.h"

namespace frame
{

void EventManager::ResetTransform(engine::Transform& trans)
{
    trans.SetPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    trans.SetLocalRotation(engine::Quaternion::Identity());
}

} // namespace frame
