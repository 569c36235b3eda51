#include "engine/ui/RegisterUiTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine
{

void RegisterUiTypes()
{
    RegisterType<RectTransform>("RectTransform");
    RegisterType<Canvas>("Canvas");
    // The abstract base first: images and texts take over its fields.
    RegisterType<Graphic>("Graphic");
    RegisterType<Image>("Image");
    RegisterType<Text>("Text");
    RegisterType<Button>("Button");
}

} // namespace engine
