/*
 * Polls the pointer once per update and leaves clamping to Resource::Increase, which does nothing
 * once the amount reaches its maximum.
 */
#include "persistence/LevelIncreaser.h"

#include "engine/input/Input.h"

namespace persistence
{

void LevelIncreaser::Describe(engine::TypeBuilder<LevelIncreaser>& type)
{
    type.Field("lp", &LevelIncreaser::_lp);
}

void LevelIncreaser::Update()
{
    if (engine::Input::GetMouseButtonDown(0) && _lp)
    {
        _lp->Increase(Step);
    }
}

} // namespace persistence
