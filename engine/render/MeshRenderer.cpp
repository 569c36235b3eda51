/*
 * Registers the material colour as a property through its accessors, after Renderer's own
 * registrations.
 */
#include "engine/render/MeshRenderer.h"

namespace engine
{

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type)
{
    type.Base<Renderer>().Property("_materialColor", &MeshRenderer::MaterialColor, &MeshRenderer::SetMaterialColor);
}

} // namespace engine
