#pragma once

namespace game
{

/// Why the game scene was loaded: to restart typing on the same level, or to present a new one.
enum class ESceneLoadType
{
    reload = 0,
    transition = 1
};

/// The message a level operation leaves for the next load of the game scene; held in
/// memory only, `transition` when the process starts.
class PersistentLevelController
{
public:
    static inline game::ESceneLoadType ESceneLoadType = game::ESceneLoadType::transition;
};

} // namespace game
