#pragma once

#include "engine/core/Component.h"
#include "kit/pool/IPoolable.h"

#include <functional>

namespace kit
{

/// The component a typed pool keeps: it goes back to its pool when it is disabled (its
/// object deactivated), once the pool has handed it its way back.
class PoolObject : public engine::Component, public IPoolable<PoolObject>
{
public:
    void Initialize(std::function<void(PoolObject&)> returnAction) override;
    /// Calls the stored return callback with itself; does nothing while none is stored.
    void ReturnToPool() override;

protected:
    void OnDisable() override;

private:
    std::function<void(PoolObject&)> returnToPool;
};

} // namespace kit
