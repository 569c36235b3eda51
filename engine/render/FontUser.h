#pragma once

#include "engine/render/TextStyle.h"

namespace engine
{

/// A component that sets text (a world label, a UI text). The render system opens the font of
/// every one in a scene when the scene is built, so that the first frame showing a text does not
/// read a font file in the middle of play.
class FontUser
{
public:
    virtual ~FontUser() = default;
    /// The style the text is set in, its size in screen pixels.
    virtual TextStyle FontStyle() const = 0;
};

} // namespace engine
