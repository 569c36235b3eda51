#pragma once

#include "engine/core/Color.h"
#include "engine/render/FontUser.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine
{

/// A UI text label set in DejaVu Sans inside its rectangle; '\n' breaks lines. The rendered
/// text is cached by the render system, so an unchanged label costs one texture copy a frame.
class Text : public Graphic, public FontUser
{
public:
    const std::string& GetText() const override { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// Font size in pixels.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    void Draw(Painter& painter) const override;
    TextStyle FontStyle() const override { return {_fontSize, _bold, _alignment}; }

    static void Describe(TypeBuilder<Text>& type);

private:
    std::string _text;
    int _fontSize = 24;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    // A copy drawn first, ShadowOffset pixels down and right, so the text reads on any ground
    // (a clear colour, the default, draws none).
    Color _shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr float ShadowOffset = 3.0f;
};

} // namespace engine
