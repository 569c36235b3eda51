#pragma once

namespace frame
{

/// Registers every component and data-asset type of the application frame with the type registry.
void RegisterFrameTypes();

} // namespace frame
