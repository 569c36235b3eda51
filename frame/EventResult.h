#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "frame/GameEventsSO.h"

#include <vector>

namespace engine
{
class MeshRenderer;
}

namespace frame
{

/// Listens to a data asset's event while enabled and, on each raise, gives the mesh renderer
/// of its own object the next colour of its list, wrapping around. Without colours or a
/// renderer nothing changes and the count stays.
class EventResult : public engine::Component
{
public:
    std::vector<engine::Color> rnd;

    int CurrentIndex() const { return currentIndex; }

    static void Describe(engine::TypeBuilder<EventResult>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeColor();

    engine::Ref<GameEventsSO> OnVeskUp;
    engine::Ref<engine::MeshRenderer> mr;
    int currentIndex = 0;
};

} // namespace frame
