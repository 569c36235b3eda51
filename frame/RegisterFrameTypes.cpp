#include "frame/RegisterFrameTypes.h"

#include "engine/core/TypeBuilder.h"
#include "frame/GameManager.h"

namespace frame
{

void RegisterFrameTypes()
{
    using engine::RegisterType;
    RegisterType<GameManager>("GameManager");
}

} // namespace frame
