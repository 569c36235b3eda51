#pragma once

#include "engine/core/Color.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/FontUser.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"

#include <string>

namespace engine
{

/// A text label in the world (a sign in a level, a gate's factor): drawn centred on its
/// object's position, turned with it, at a font size in screen pixels.
class TextRenderer : public Renderer, public FontUser
{
public:
    const std::string& GetText() const override { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    void Draw(Painter& painter, const Camera& camera) const override;
    std::optional<Rect> LocalBounds() const override { return std::nullopt; }
    TextStyle FontStyle() const override { return {_fontSize, _bold, TextAnchor::MiddleCenter}; }

    static void Describe(TypeBuilder<TextRenderer>& type);

protected:
    Color FillColor() const override { return _color; }

private:
    std::string _text;
    int _fontSize = 24;
    bool _bold = false;
    Color _color = Color::White();
};

} // namespace engine
