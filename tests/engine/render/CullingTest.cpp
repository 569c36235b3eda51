#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
using namespace engine;
using engine::testing::PixelAt;
using engine::testing::Rgb;

constexpr Color Sky{0, 0, 1, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Rgb SkyRgb{0, 0, 255};
constexpr Rgb RedRgb{255, 0, 0};
constexpr Rgb BlackRgb{0, 0, 0};

void BuildScene(Scene&)
{
    // 54 pixels per unit on 540 x 960: x from -5 to 5 and y from -8.9 to 8.9 are in view.
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetWorldWidth(10);
    camera.SetBackgroundColor(Sky);
}

class CullingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _runtime.SetBuildList({{"View", BuildScene}});
        _runtime.LoadSceneNow(0);
        Render().UseOffscreen(540, 960);
    }

    RenderSystem& Render() { return _runtime.System<RenderSystem>(); }

    SpriteRenderer& AddBox(Vector2 position, Vector2 size, Transform* parent = nullptr)
    {
        auto& go = GameObject::Create("Box", parent);
        go.GetTransform().SetPosition({position.x, position.y, 0});
        auto& sprite = go.AddComponent<SpriteRenderer>();
        sprite.SetSize(size);
        sprite.SetColor(Red);
        return sprite;
    }

    /// Draws a frame and reads the pixel at a screen point.
    Rgb DrawAndRead(int x, int y)
    {
        Render().RequestDraw();
        _runtime.Frame();
        return PixelAt(*Render().OffscreenSurface(), x, y);
    }

    Runtime _runtime;
};

struct EdgeCase
{
    const char* what;
    void (*place)(SpriteRenderer&);
    Vector2 position;
    Vector2 size;
    bool drawn;
    int x, y; // a screen pixel that shows the sprite when it is drawn
    Rgb seen;
};

void Plain(SpriteRenderer&) {}

TEST_F(CullingTest, RenderersWhollyOffTheTargetAreLeftOutAndTheRestDrawn)
{
    const EdgeCase cases[] = {
        {"wholly right of the view", Plain, {6, 0}, {1, 1}, false, 0, 0, {}},
        {"wholly below the view", Plain, {0, -10}, {1, 1}, false, 0, 0, {}},
        {"just above the top edge", Plain, {0, 9.5f}, {1, 1}, false, 0, 0, {}},
        {"half over the right edge", Plain, {5, 0}, {1, 1}, true, 538, 480, RedRgb},
        {"only its outline reaches in",
         [](SpriteRenderer& s) { s.SetOutline(0.1f, Color::Black()); },
         {5.55f, 0},
         {1, 1},
         true,
         539,
         480,
         BlackRgb},
        {"its centre off the view, turned so that its far end reaches in",
         [](SpriteRenderer& s) {
             s.GetTransform().SetRotation(Quaternion::Euler({0, 0, 60}));
         },
         {6, 0},
         {0.2f, 4},
         true,
         524,
         520,
         RedRgb},
        {"a polygon whose points reach past its rectangle into the view",
         [](SpriteRenderer& s)
         {
             s.SetShape(ShapeKind::ConvexPolygon);
             s.SetPoints({{-2.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-2.5f, 0.5f}});
         },
         {7, 0},
         {1, 1},
         true,
         529,
         480,
         RedRgb},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SpriteRenderer& sprite = AddBox(c.position, c.size);
        c.place(sprite);
        Rgb seen = DrawAndRead(c.x, c.y);
        EXPECT_EQ(Render().RenderersDrawn(), c.drawn ? 1 : 0);
        if (c.drawn)
        {
            EXPECT_TRUE(seen.Near(c.seen, 2)) << seen;
        }
        GameObject::Destroy(sprite.GetGameObject());
        _runtime.Frame();
    }
}

TEST_F(CullingTest, ASpriteThatLeavesTheViewIsDrawnAgainWhenItComesBack)
{
    // Moved through its parent, so the drawn place must follow a change further up the chain.
    auto& holder = GameObject::Create("Holder");
    SpriteRenderer& sprite = AddBox({0, 0}, {1, 1});
    sprite.GetTransform().SetParent(&holder.GetTransform());
    ASSERT_TRUE(DrawAndRead(270, 480).Near(RedRgb, 2));

    holder.GetTransform().SetPosition({20, 0, 0});
    EXPECT_TRUE(DrawAndRead(270, 480).Near(SkyRgb, 2));
    EXPECT_EQ(Render().RenderersDrawn(), 0);

    holder.GetTransform().SetPosition({2, 0, 0});
    EXPECT_TRUE(DrawAndRead(270 + 2 * 54, 480).Near(RedRgb, 2));
    EXPECT_TRUE(DrawAndRead(270, 480).Near(SkyRgb, 2));
    EXPECT_EQ(Render().RenderersDrawn(), 1);
}

TEST_F(CullingTest, TheViewIsTakenFromTheCameraAndTargetOfEachFrame)
{
    AddBox({7, 0}, {1, 1});
    AddBox({0, 12}, {1, 1});
    Camera& camera = *Camera::Main();
    DrawAndRead(0, 0);
    ASSERT_EQ(Render().RenderersDrawn(), 0);

    // A wider view in world units (27 pixels per unit) is taller too: both come in.
    camera.SetWorldWidth(20);
    EXPECT_TRUE(DrawAndRead(270 + 7 * 27, 480).Near(RedRgb, 2));
    EXPECT_EQ(Render().RenderersDrawn(), 2);

    // So does moving the camera towards it.
    camera.SetWorldWidth(10);
    camera.GetTransform().SetPosition({4, 0, 0});
    EXPECT_TRUE(DrawAndRead(270 + 3 * 54, 480).Near(RedRgb, 2));
    EXPECT_EQ(Render().RenderersDrawn(), 1);

    // A taller target shows more of the world above and below: the high one comes in.
    camera.GetTransform().SetPosition({0, 0, 0});
    Render().UseOffscreen(540, 1920);
    EXPECT_TRUE(DrawAndRead(270, 960 + 12 * 54).Near(RedRgb, 2));
    EXPECT_EQ(Render().RenderersDrawn(), 1);
}

// Two sprites under one holder, both off the view, and an empty holder in the middle of it.
struct Family
{
    Transform& Holder;
    SpriteRenderer& Near; // the one each case brings in; its sibling stays off the view
    Transform& Elsewhere;
};

struct GroupCase
{
    const char* what;
    void (*change)(Family&);
    int x, y; // a screen pixel that shows the sprite brought in
    Rgb seen;
};

TEST_F(CullingTest, SiblingsOffTheViewAreLeftOutTogetherUntilAChangeBringsOneIn)
{
    const GroupCase cases[] = {
        {"placed back into the view by its own position",
         [](Family& f) {
             f.Near.GetTransform().SetLocalPosition({-20, 0, 0});
         },
         270, 480, RedRgb},
        {"grown into the view",
         [](Family& f) {
             f.Near.SetSize({41, 1});
         },
         270, 480, RedRgb},
        {"its outline grown into the view", [](Family& f) { f.Near.SetOutline(20.2f, Color::Black()); }, 270, 480,
         BlackRgb},
        {"given polygon points reaching into the view",
         [](Family& f)
         {
             f.Near.SetShape(ShapeKind::ConvexPolygon);
             f.Near.SetPoints({{-20.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-20.5f, 0.5f}});
         },
         270, 480, RedRgb},
        {"moved under a parent in the view", [](Family& f) { f.Near.GetTransform().SetParent(&f.Elsewhere, false); },
         270, 480, RedRgb},
        {"moved to the top of the scene", [](Family& f) { f.Near.GetTransform().SetParent(nullptr, false); }, 270, 480,
         RedRgb},
        {"moved away, its old parent destroyed in the same frame",
         [](Family& f)
         {
             f.Near.GetTransform().SetParent(&f.Elsewhere, false);
             GameObject::Destroy(f.Holder.GetGameObject());
         },
         270, 480, RedRgb},
        {"carried in by a parent tilted out of the game plane, the child lying in front of it",
         [](Family& f)
         {
             f.Holder.SetRotation(Quaternion::Euler({60, 0, 0}));
             f.Near.GetTransform().SetLocalPosition({0, 0, 20});
             // Where the tilt takes the child's depth offset, the parent is moved so the child lands on the centre.
             f.Holder.SetPosition(f.Holder.Position() - f.Near.GetTransform().Position());
         },
         270, 480, RedRgb},
        {"turned under a parent stretched along y: its short side is drawn stretched along x",
         [](Family& f)
         {
             f.Holder.SetPosition({5.8f, 0, 0});
             f.Holder.SetLocalScale({1, 10, 1});
             f.Near.GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
             f.Near.SetSize({1, 0.2f});
         },
         270 + 49 * 54 / 10, 480, RedRgb},
    };
    for (const GroupCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto& holder = GameObject::Create("Holder");
        holder.GetTransform().SetPosition({20, 0, 0});
        auto& elsewhere = GameObject::Create("Elsewhere");
        SpriteRenderer& near = AddBox({20, 0}, {1, 1}, &holder.GetTransform());
        SpriteRenderer& far = AddBox({21, 0}, {1, 1});
        far.GetTransform().SetParent(&holder.GetTransform()); // one made under the holder, one moved there
        DrawAndRead(0, 0);
        ASSERT_EQ(Render().RenderersDrawn(), 0);

        Family family{holder.GetTransform(), near, elsewhere.GetTransform()};
        c.change(family);
        Rgb seen = DrawAndRead(c.x, c.y);
        EXPECT_EQ(Render().RenderersDrawn(), 1);
        EXPECT_TRUE(seen.Near(c.seen, 2)) << seen;

        // Everything but the camera goes; a case may have destroyed the holder already.
        for (GameObject* root : elsewhere.GetScene()->RootGameObjects())
        {
            if (root->GetComponent<Camera>() == nullptr)
            {
                GameObject::Destroy(*root);
            }
        }
        _runtime.Frame();
    }
}

} // namespace
