#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

/// The surface settings of a mesh: its colour.
struct Material
{
    engine::Color Color = engine::Color::White();
};

/// A flat mesh in the world: the renderer's shape filled with its own material's colour.
class MeshRenderer : public Renderer
{
public:
    /// The renderer's own material instance; changing it changes only this renderer.
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }

    static void Describe(TypeBuilder<MeshRenderer>& type);

protected:
    Color FillColor() const override { return _material.Color; }

private:
    Color MaterialColor() const { return _material.Color; }
    void SetMaterialColor(Color color) { _material.Color = color; }

    Material _material;
};

} // namespace engine
