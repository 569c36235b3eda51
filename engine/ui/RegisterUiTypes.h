#pragma once

namespace engine
{

/// Registers the UI layer's types with their fields: RectTransform, Canvas, Image, Text and
/// Button (with its "Press" method).
void RegisterUiTypes();

} // namespace engine
