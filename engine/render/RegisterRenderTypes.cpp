/*
 * Registers the render layer's types in one fixed sequence, each under a text name passed
 * separately from the C++ type, so renaming a class leaves its registered name as it was.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineGroup.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine
{

void RegisterRenderTypes()
{
    RegisterType<Camera>("Camera");
    // The abstract base first: the renderers take over its fields.
    RegisterType<Renderer>("Renderer");
    RegisterType<SpriteRenderer>("SpriteRenderer");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<TextRenderer>("TextRenderer");
    // Derives from Renderer, so this line has to stay below the base's registration for the
    // inherited fields to be there to take over.
    RegisterType<ParticleSystem>("ParticleSystem");
    RegisterType<OutlineGroup>("OutlineGroup");
    RegisterType<AnimationClip>("AnimationClip");
    RegisterType<Animator>("Animator");
}

} // namespace engine
