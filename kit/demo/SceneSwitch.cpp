/*
 * Exposes a scene load as a method callable by name, with the build index supplied as a described
 * field.
 */
#include "kit/demo/SceneSwitch.h"

#include "engine/core/SceneManager.h"
#include "engine/core/TypeBuilder.h"

namespace kit
{

void SceneSwitch::Describe(engine::TypeBuilder<SceneSwitch>& type)
{
    type.Field("_buildIndex", &SceneSwitch::_buildIndex).Method("Load", &SceneSwitch::Load);
}

void SceneSwitch::Load()
{
    engine::SceneManager::LoadScene(_buildIndex);
}

} // namespace kit
