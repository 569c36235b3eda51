/*
 * Checks which element is found at a point when canvases, siblings and children overlap. Each case
 * builds a fresh HitScene, may change one thing in it, and then asks EventSystem two questions:
 * which raycast target is topmost, and which object takes the press. The answers differ where the
 * target has no enabled handler, since the press then passes up through its parents or finds no
 * taker. No input is fed and no frame is run between the change and the questions.
 */
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/PointerRecorder.h"
#include "tests/engine/ui/UiScene.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace engine;
using engine::testing::PointerRecorder;
using engine::testing::UiScene;

// Two canvases over a 540 x 960 screen (centre 270, 480). Points below are offsets from the centre.
//   Back (order 0): Panel [-200..200]² with a pointer recorder;
//                   ButtonA [-150..-50] x [-50..50] with child LabelA [-140..-60] x [-20..20];
//                   ButtonB [-90..10] x [-50..50], a later sibling overlapping ButtonA;
//                   Decoration [-50..-30] x [-10..10] over ButtonB, not a raycast target.
//   Front (order 1): Popup [100..200] x [-50..50] with no pointer handler.
struct HitScene
{
    // Declaration order builds the scene: parents come before children, and ButtonA before
    // ButtonB, which makes ButtonB the later sibling and puts it on top.
    UiScene Scene;
    Canvas& Back = Scene.AddCanvas("Back", 0);
    Canvas& Front = Scene.AddCanvas("Front", 1);
    Image& Panel = UiScene::AddImage("Panel", Back, {0, 0}, {400, 400});
    PointerRecorder& PanelHandler = Panel.GetGameObject().AddComponent<PointerRecorder>();
    Image& ImageA = UiScene::AddImage("ButtonA", Panel, {-100, 0}, {100, 100});
    Button& ButtonA = ImageA.GetGameObject().AddComponent<Button>();
    Text& LabelA = UiScene::AddRect("LabelA", ImageA, {0, 0}, {80, 40}).GetGameObject().AddComponent<Text>();
    Image& ImageB = UiScene::AddImage("ButtonB", Panel, {-40, 0}, {100, 100});
    Button& ButtonB = ImageB.GetGameObject().AddComponent<Button>();
    Image& Decoration = UiScene::AddImage("Decoration", ImageB, {0, 0}, {20, 20});
    Image& Popup = UiScene::AddImage("Popup", Front, {150, 0}, {100, 100});

    HitScene() { Decoration.SetRaycastTarget(false); }
};

struct HitCase
{
    const char* name;
    // May be empty, as in the cases that pass nullptr; the scene is then tested as built.
    std::function<void(HitScene&)> change;
    Vector2 offset;
    const char* raycast; // topmost raycast target, "" for none
    const char* handler; // object that takes the press, "" for none
};

void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.name;
}

class HitTestTest : public ::testing::TestWithParam<HitCase>
{
};

// Null becomes an empty string, so "nothing hit" compares directly with the "" in the table.
std::string NameOf(const GameObject* go)
{
    return go != nullptr ? go->Name() : "";
}

TEST_P(HitTestTest, PressGoesToTheTopmostAcceptingElement)
{
    const HitCase& c = GetParam();
    HitScene hit;
    if (c.change)
    {
        c.change(hit);
    }
    Vector2 point = Vector2{270, 480} + c.offset;
    // Fetched after the scene has been built and changed, so the queries see the case's final
    // state.
    EventSystem& events = *EventSystem::Current();
    EXPECT_EQ(NameOf(events.RaycastAt(point)), c.raycast);
    EXPECT_EQ(NameOf(events.PointerHandlerAt(point)), c.handler);
}

// The point (-70, 0) recurs because ButtonB, ButtonA and LabelA all cover it. ButtonB wins as
// built; once it is hidden or passed in order, the label is hit and the press goes up to ButtonA.
const HitCase Cases[] = {
    {"panel alone", nullptr, {0, 150}, "Panel", "Panel"},
    {"button alone", nullptr, {-120, 30}, "ButtonA", "ButtonA"},
    {"label bubbles up to its button", nullptr, {-120, 0}, "LabelA", "ButtonA"},
    {"later sibling on top", nullptr, {-70, 0}, "ButtonB", "ButtonB"},
    {"non-raycast decoration lets the press through", nullptr, {-40, 0}, "ButtonB", "ButtonB"},
    {"a target without a handler swallows the press", nullptr, {150, 0}, "Popup", ""},
    {"outside everything", nullptr, {250, 0}, "", ""},
    {"off the screen, though the panel reaches there",
     [](HitScene& h) {
         // The panel now spans y -600 to -200 and so contains -490, but the screen ends 480 from
         // its centre.
         h.Panel.GetTransform().SetLocalPosition({0, -400, 0});
     },
     {0, -490},
     "",
     ""},
    {"inactive object is skipped",
     [](HitScene& h) { h.ImageB.GetGameObject().SetActive(false); },
     {-70, 0},
     "LabelA",
     "ButtonA"},
    {"disabled image is skipped", [](HitScene& h) { h.ImageB.SetEnabled(false); }, {-70, 0}, "LabelA", "ButtonA"},
    {"non-interactable button still blocks",
     [](HitScene& h) { h.ButtonB.SetInteractable(false); },
     {-70, 0},
     "ButtonB",
     "ButtonB"},
    {"disabled button component lets the press bubble",
     [](HitScene& h) { h.ButtonB.SetEnabled(false); },
     {-70, 0},
     "ButtonB",
     "Panel"},
    {"disabled canvas hides its elements", [](HitScene& h) { h.Front.SetEnabled(false); }, {150, 0}, "Panel", "Panel"},
    {"canvas sorted behind", [](HitScene& h) { h.Front.SetSortingOrder(-1); }, {150, 0}, "Panel", "Panel"},
    {"disabled handler leaves no taker", [](HitScene& h) { h.PanelHandler.SetEnabled(false); }, {0, 150}, "Panel", ""},
    {"element scaled to nothing",
     [](HitScene& h) {
         // The point lies in ButtonA above its label, so with no area left to hit there, the panel
         // behind is found.
         h.ImageA.GetTransform().SetLocalScale({0, 0, 1});
     },
     {-120, 30},
     "Panel",
     "Panel"},
    {"moved to the last sibling goes on top",
     [](HitScene& h) { h.ImageA.GetTransform().SetAsLastSibling(); },
     {-70, 0},
     "LabelA",
     "ButtonA"},
    {"rotated element is hit where it reaches",
     [](HitScene& h) {
         // Unrotated, ButtonB ends at x = 10. Turned by 45 degrees, its corner reaches 50 times
         // the square root of 2, about 70.7, from its centre at -40, so to about 30.7, and 20 is
         // inside.
         h.ImageB.GetTransform().SetLocalEulerAngles({0, 0, 45});
     },
     {20, 0},
     "ButtonB",
     "ButtonB"},
    {"text that is no raycast target",
     [](HitScene& h) { h.LabelA.SetRaycastTarget(false); },
     {-120, 0},
     "ButtonA",
     "ButtonA"},
};

// The case names contain spaces and commas, which googletest does not allow in test names, so a
// name generator is passed along.
INSTANTIATE_TEST_SUITE_P(Elements, HitTestTest, ::testing::ValuesIn(Cases), engine::testing::NameByCase{});

} // namespace
