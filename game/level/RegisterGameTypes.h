#pragma once

namespace game
{

/// Registers every component and data-asset type of the game with the type registry.
void RegisterGameTypes();

} // namespace game
