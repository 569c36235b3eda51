/*
 * Every frame passes this component's own transform to the reset in EventManager.
 */
#include "frame/StoreManager.h"

#include "frame/EventManager.h"

namespace frame
{

void StoreManager::Update()
{
    EventManager::ResetTransform(GetTransform());
}

} // namespace frame
