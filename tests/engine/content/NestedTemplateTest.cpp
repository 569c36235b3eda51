/*
 * Writes small template files to disk, loads them through a ContentDatabase and checks where
 * overrides and references end up once one template is nested in another. Squad nests Enemy twice
 * as children, while BigEnemy nests it as its very root. ExpectSquad holds the checks shared by
 * the loaded template and an instantiated copy of it, so both must have the same shape. The scene
 * test adds a further layer of overrides on top of those in Squad. Tests that call Instantiate
 * make a Runtime first, since the copy goes into its active scene.
 */
#include "ContentFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine
{
namespace
{

// An enemy whose root mover aims at its own head; a squad of two enemies, the right one
// changed by overrides and referring into the left one.
class NestedTemplateTest : public ContentFixture
{
protected:
    void SetUp() override
    {
        ContentFixture::SetUp();
        // An override without a path applies to the nested root, and a path counts from that root.
        // Right's mover thus goes from speed 1 to 5 and its head's label from "head" to "boss",
        // while Left has no overrides and keeps 1 and "head". The id "head" belongs to Enemy's
        // file and "left" to Squad's.
        WriteAll({
            {"templates/Enemy.template.json", R"({
                "components": [{"type": "TestMover", "_speed": 1, "_target": {"ref": "head"}}],
                "children": [{"name": "Body", "children": [
                    {"name": "Head", "id": "head", "components": [{"type": "TestMover", "_label": "head"}]}]}]})"},
            {"templates/Squad.template.json", R"({
                "children": [
                    {"template": "templates/Enemy.template.json", "id": "left", "name": "Left",
                     "transform": {"position": [-2, 0]}},
                    {"template": "templates/Enemy.template.json", "name": "Right", "transform": {"position": [2, 0]},
                     "overrides": [
                        {"component": "TestMover", "fields": {"_speed": 5}},
                        {"path": "Body/Head", "component": "TestMover",
                         "fields": {"_label": "boss", "_partner": {"ref": "left", "component": "TestMover"}}},
                        {"path": "Body", "active": false}],
                     "components": [{"type": "TestSpawner", "_points": [{"ref": "left", "path": "Body/Head"}]}],
                     "children": [{"name": "Shield"}]}]})"},
            {"templates/BigEnemy.template.json", R"({"template": "templates/Enemy.template.json",
                "transform": {"scale": 2}, "overrides": [{"component": "TestMover", "fields": {"_speed": 9}}]})"},
        });
    }

    // Checks the squad's structure below root, wherever it was built or copied to.
    static void ExpectSquad(GameObject& root)
    {
        GameObject& left = root.GetTransform().Find("Left")->GetGameObject();
        GameObject& right = root.GetTransform().Find("Right")->GetGameObject();
        GameObject& leftHead = left.GetTransform().FindPath("Body/Head")->GetGameObject();
        // Right's Body is inactive, so this lookup also relies on FindPath walking through
        // inactive objects.
        GameObject& rightHead = right.GetTransform().FindPath("Body/Head")->GetGameObject();
        auto* leftMover = left.GetComponent<TestMover>();
        auto* rightMover = right.GetComponent<TestMover>();

        EXPECT_EQ(left.GetTransform().LocalPosition(), (Vector3{-2, 0, 0}));
        EXPECT_EQ(right.GetTransform().LocalPosition(), (Vector3{2, 0, 0}));
        EXPECT_FLOAT_EQ(leftMover->_speed, 1.0f) << "an override changes only its own copy";
        EXPECT_FLOAT_EQ(rightMover->_speed, 5.0f);
        EXPECT_EQ(leftMover->_target.Get(), &leftHead) << "a nested copy's own reference points into that copy";
        EXPECT_EQ(rightMover->_target.Get(), &rightHead);
        EXPECT_EQ(leftHead.GetComponent<TestMover>()->_label, "head");
        EXPECT_EQ(rightHead.GetComponent<TestMover>()->_label, "boss");
        // This reference crosses from one nested copy into the other, and must reach the mover on
        // Left's root, not the one on its head.
        EXPECT_EQ(rightHead.GetComponent<TestMover>()->_partner.Get(), leftMover);
        EXPECT_TRUE(left.GetTransform().Find("Body")->GetGameObject().ActiveSelf());
        EXPECT_FALSE(right.GetTransform().Find("Body")->GetGameObject().ActiveSelf());
        EXPECT_NE(right.GetTransform().Find("Shield"), nullptr) << "children can be added to a nested copy";
        auto* spawner = right.GetComponent<TestSpawner>();
        // ASSERT leaves only this helper and the calling test goes on; here it keeps the lines
        // below from using a null spawner or an empty list.
        ASSERT_NE(spawner, nullptr);
        ASSERT_EQ(spawner->_points.size(), 1u);
        EXPECT_EQ(spawner->_points[0].Get(), &leftHead.GetTransform());
    }
};

TEST_F(NestedTemplateTest, OverridesApplyToTheirCopyOnly)
{
    ContentDatabase db(Root());
    Template& squad = db.LoadTemplate("templates/Squad.template.json");
    ExpectSquad(squad.Root());
    // Loaded from the same database after the squad, so an override written into Enemy itself
    // would show here as speed 5.
    Template& enemy = db.LoadTemplate("templates/Enemy.template.json");
    EXPECT_FLOAT_EQ(enemy.Root().GetComponent<TestMover>()->_speed, 1.0f) << "the nested template is untouched";
    EXPECT_EQ(enemy.Root().GetComponent<TestSpawner>(), nullptr);
}

TEST_F(NestedTemplateTest, InstantiatedCopyKeepsOverridesAndRemapsReferences)
{
    Runtime runtime;
    ContentDatabase db(Root());
    Template& squad = db.LoadTemplate("templates/Squad.template.json");
    GameObject& copy = Instantiate(squad);
    EXPECT_EQ(copy.GetScene(), &runtime.ActiveScene());
    // The helper looks up its expected objects below the copy, so a reference still aimed at the
    // template's objects would fail it.
    ExpectSquad(copy);
    // And nothing of the copy points back into the template.
    GameObject& templateLeft = squad.Root().GetTransform().Find("Left")->GetGameObject();
    GameObject& copyRightHead = copy.GetTransform().FindPath("Right/Body/Head")->GetGameObject();
    EXPECT_NE(copyRightHead.GetComponent<TestMover>()->_partner.Get(), templateLeft.GetComponent<TestMover>());
}

TEST_F(NestedTemplateTest, SceneOverridesReachIntoNestedCopies)
{
    // The first override path crosses two nestings: Right comes from Squad, Body/Head from Enemy.
    // Watcher's path uses Scout, a name that exists only through the second override, so it
    // resolves only if renaming comes before the lookup.
    Write("scenes/Main.scene.json", R"({"objects": [
        {"template": "templates/Squad.template.json", "id": "squad",
         "overrides": [{"path": "Right/Body/Head", "component": "TestMover", "fields": {"_count": 42}},
                       {"path": "Left", "name": "Scout"}]},
        {"name": "Watcher", "components": [{"type": "TestMover",
            "_target": {"ref": "squad", "path": "Scout/Body/Head"}}]}]})");
    ContentDatabase db(Root());
    Scene scene("Main", 0, false);
    db.BuildScene("scenes/Main.scene.json", scene);
    GameObject* head = scene.FindByPath("Squad/Right/Body/Head");
    ASSERT_NE(head, nullptr) << "a nested copy's root keeps the template's root name";
    EXPECT_EQ(head->GetComponent<TestMover>()->_count, 42);
    GameObject* scoutHead = scene.FindByPath("Squad/Scout/Body/Head");
    ASSERT_NE(scoutHead, nullptr);
    EXPECT_EQ(scene.FindByPath("Watcher")->GetComponent<TestMover>()->_target.Get(), scoutHead);
}

TEST_F(NestedTemplateTest, TemplateMadeOfANestedTemplateIsAVariant)
{
    Runtime runtime;
    ContentDatabase db(Root());
    Template& big = db.LoadTemplate("templates/BigEnemy.template.json");
    // The file gives its root no name; the expected one matches the file's own stem, not the
    // nested Enemy.
    EXPECT_EQ(big.Root().Name(), "BigEnemy");
    EXPECT_EQ(big.Root().GetScene(), &big.Store()) << "the nested copy lands in the template's store";
    GameObject& copy = Instantiate(big);
    EXPECT_FLOAT_EQ(copy.GetComponent<TestMover>()->_speed, 9.0f);
    // A single number for scale fills all three axes.
    EXPECT_EQ(copy.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    Transform* head = copy.GetTransform().FindPath("Body/Head");
    ASSERT_NE(head, nullptr);
    // Enemy's own reference has been carried over twice by now, into BigEnemy and then into this
    // copy, and must end at the copy's head.
    EXPECT_EQ(copy.GetComponent<TestMover>()->_target.Get(), &head->GetGameObject());
}

} // namespace
} // namespace engine
