#pragma once

#include <utility>

namespace engine
{
template <class E> struct EnumNames;
}

namespace frame
{

/// What kind of scene a SceneSystem sits in; the build list puts the logo scene first, the
/// loading scene second and the game scenes after them.
enum class SceneTypes
{
    None = 0,
    Logo = 1,
    Loading = 2,
    Game = 3
};

} // namespace frame

/// Lets content name a scene type, for example "Logo".
template <> struct engine::EnumNames<frame::SceneTypes>
{
    static constexpr std::pair<const char*, frame::SceneTypes> Values[] = {
        {"None", frame::SceneTypes::None},
        {"Logo", frame::SceneTypes::Logo},
        {"Loading", frame::SceneTypes::Loading},
        {"Game", frame::SceneTypes::Game},
    };
};
