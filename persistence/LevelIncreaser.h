#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "persistence/Resource.h"

namespace persistence
{

/// Raises a Resource by 5 in every frame in which the primary pointer button went down.
/// A demonstration of the saveable assets: each raise saves the resource.
class LevelIncreaser : public engine::Component
{
public:
    /// The amount added per press.
    static constexpr int Step = 5;

    static void Describe(engine::TypeBuilder<LevelIncreaser>& type);

protected:
    void Update() override;

private:
    /// The resource to raise, set at edit time.
    engine::Ref<Resource> _lp;
};

} // namespace persistence
