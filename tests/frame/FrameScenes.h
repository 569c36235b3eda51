#pragma once

#include "frame/SceneTypes.h"
#include "tests/support/FieldSetter.h"

#include <string>
#include <string_view>

namespace engine
{
class Button;
class GameObject;
class Text;
} // namespace engine

namespace frame
{
class SceneSystem;
class UIManager;
} // namespace frame

namespace frame::test
{

/// A scene system of that type on an object of its own, in the active scene.
SceneSystem& AddSceneSystem(SceneTypes type);

/// A button "Next" with a SceneCanvasManager bound to it.
void AddCanvasManagerWithButton(testing_support::FieldSetter& fields);

/// The object at a path of the active scene or of the kept scene; fails the test when there is none.
engine::GameObject& ObjectAt(std::string_view path);
/// Clicks the button at that path as a player would.
void PressButton(std::string_view path);

/// The UI manager's hierarchy under a root "GameCanvas", every object named after the field
/// it stands for (the pass-through objects "Backgrounds", "Buttons", "Unlocked" and
/// "LevelNumber"), buttons and texts where the fields want them. The in-game panels start
/// hidden. `stopAt`, when given, names an object left out (with everything after it among
/// its siblings), to break a path.
engine::GameObject& BuildUiHierarchy(std::string_view stopAt = {});
/// A UI manager on its own object, pointed at the hierarchy.
UIManager& AddUiManager(testing_support::FieldSetter& fields, engine::GameObject& gameCanvas, const std::string& name);

/// Whether the object at that path (below the hierarchy's root) is active in the hierarchy.
bool Shown(std::string_view path);

} // namespace frame::test
