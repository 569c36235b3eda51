/*
 * Deactivation runs OnDisable, ReturnToPool and then the stored callback. An object made in
 * advance has no callback until its first pull, so deactivating it before then returns nothing.
 */
#include "kit/pool/PoolObject.h"

#include "engine/core/TypeBuilder.h"

namespace kit
{

void PoolObject::Initialize(std::function<void(PoolObject&)> returnAction)
{
    returnToPool = std::move(returnAction);
}

void PoolObject::ReturnToPool()
{
    if (returnToPool)
    {
        returnToPool(*this);
    }
}

void PoolObject::OnDisable()
{
    ReturnToPool();
}

} // namespace kit
