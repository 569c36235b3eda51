#pragma once

namespace engine
{

/// Registers the render layer's component and data-asset types with their fields: Camera,
/// SpriteRenderer, MeshRenderer, ParticleSystem, Animator and AnimationClip.
void RegisterRenderTypes();

} // namespace engine
