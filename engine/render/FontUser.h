#pragma once

#include "engine/render/TextStyle.h"

#include <string>

namespace engine
{

/// A component that sets text (a world label, a UI text). The render system opens the font of
/// every one in a scene when the scene is built, and makes the glyphs of its text and of the
/// digits, so that the first frame showing a text does not read a font file or draw glyphs in
/// the middle of play.
class FontUser
{
public:
    virtual ~FontUser() = default;
    /// The style the text is set in, its size in screen pixels.
    virtual TextStyle FontStyle() const = 0;
    /// The text it sets now.
    virtual const std::string& GetText() const = 0;
};

} // namespace engine
