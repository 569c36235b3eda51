#pragma once

namespace kit
{

/// Registers the kit's components with the type registry, so that content can create them.
void RegisterKitTypes();

} // namespace kit
