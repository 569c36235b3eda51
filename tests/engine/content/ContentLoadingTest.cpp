/*
 * Checks that valid content becomes the right objects: scenes with their fields, transforms and
 * references, templates that can be copied, shared data assets, and a build list that drives a
 * Runtime. Each test writes JSON into its scratch folder, opens a ContentDatabase on it and
 * compares the result with the text. Many checks compare addresses, because the question is often
 * whether two references reach one object or a copy. SpeedAtAwake on TestMover and Hooks on
 * TestSettings record which hooks ran and what they saw, which shows when loading is finished and
 * when objects come alive.
 */
#include "ContentFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <stdexcept>

namespace engine
{
namespace
{

class ContentLoadingTest : public ContentFixture
{
};

TEST_F(ContentLoadingTest, SceneSetsEveryFieldKindTransformAndReference)
{
    // The references point both ways: Player names "goal" and "other", which are declared further
    // down, and Other names "mover", declared above it. They can therefore only be resolved once
    // every object of the scene is known.
    Write("scenes/Main.scene.json", R"({
        // Comments are allowed.
        "objects": [
            {"name": "Player", "id": "player",
             "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
             "components": [{"type": "TestMover", "id": "mover", "_speed": 2.5, "_count": 3, "_label": "hi",
                             "_direction": [1, -1], "_tint": "#ff000080", "_mode": "Run", "_flag": true,
                             "_target": {"ref": "goal"},
                             "_partner": {"ref": "other", "component": "TestMover"},
                             "_anchor": {"ref": "player", "path": "Arm/Hand"}}],
             "children": [{"name": "Arm", "transform": {"position": [0.5, 0, 1], "rotation": [0, 0, 45], "scale": [1, 3]},
                           "children": [{"name": "Hand"}]}]},
            {"name": "Goal", "id": "goal", "active": false},
            {"name": "Other", "id": "other",
             "components": [{"type": "TestMover", "enabled": false, "_partner": {"ref": "mover"}, "_anchor": {"ref": "goal"}}]},
            {"name": "Panel", "transform": {"type": "TestPanelTransform", "_anchor": [0.5, 1]}}
        ]})");
    ContentDatabase db(Root());
    Scene scene("Main", 0, false);
    db.BuildScene("scenes/Main.scene.json", scene);

    // Counts roots only; Arm and Hand hang below Player and are not among the four.
    ASSERT_EQ(scene.RootGameObjects().size(), 4u);
    GameObject& player = *scene.FindByPath("Player");
    GameObject& goal = *scene.FindByPath("Goal");
    GameObject& other = *scene.FindByPath("Other");
    auto* mover = player.GetComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->_speed, 2.5f);
    EXPECT_EQ(mover->_count, 3);
    EXPECT_EQ(mover->_label, "hi");
    EXPECT_EQ(mover->_direction, (Vector2{1, -1}));
    EXPECT_FLOAT_EQ(mover->_tint.r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255, or about 0.502.
    EXPECT_NEAR(mover->_tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(mover->_mode, TestMode::Run);
    EXPECT_TRUE(mover->_flag);
    EXPECT_EQ(mover->_target.Get(), &goal);
    // The reference names an object plus a component type, and the field receives that object's
    // TestMover.
    EXPECT_EQ(mover->_partner.Get(), other.GetComponent<TestMover>());
    // The search starts at the object with the id "player" and goes down through Arm to Hand.
    // Because the field holds a Transform, it gets Hand's transform and not the object.
    EXPECT_EQ(mover->_anchor.Get(), &scene.FindByPath("Player/Arm/Hand")->GetTransform());
    EXPECT_EQ(mover->SpeedAtAwake, -1.0f) << "a scene being built runs no hooks";

    // Shorter forms are filled in: a position of two numbers gets z = 0, a single rotation turns
    // about z, and a single scale applies to all three axes.
    EXPECT_EQ(player.GetTransform().LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_NEAR(player.GetTransform().LocalEulerAngles().z, 90.0f, 1e-3);
    EXPECT_EQ(player.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    Transform& arm = scene.FindByPath("Player/Arm")->GetTransform();
    EXPECT_EQ(arm.LocalPosition(), (Vector3{0.5f, 0, 1}));
    EXPECT_NEAR(arm.LocalEulerAngles().z, 45.0f, 1e-3);
    // Two scale numbers leave z at 1, where a position would get 0; a z scale of 0 would flatten
    // the object.
    EXPECT_EQ(arm.LocalScale(), (Vector3{1, 3, 1}));

    EXPECT_FALSE(goal.ActiveSelf());
    auto* otherMover = other.GetComponent<TestMover>();
    EXPECT_FALSE(otherMover->Enabled());
    EXPECT_EQ(otherMover->_partner.Get(), mover) << "a component id names the component";
    EXPECT_EQ(otherMover->_anchor.Get(), &goal.GetTransform()) << "an object id for a transform field";
    EXPECT_FLOAT_EQ(otherMover->_speed, 1.0f) << "fields not given keep their constructor values";

    // The "type" key decides the class of the transform itself, so the cast fails if the loader
    // built a plain Transform and ignored it.
    auto* panel = dynamic_cast<TestPanelTransform*>(&scene.FindByPath("Panel")->GetTransform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_anchor, (Vector2{0.5f, 1}));
}

TEST_F(ContentLoadingTest, TemplateReferenceIntoItselfPointsIntoTheCopy)
{
    Write("templates/Enemy.template.json", R"({
        "components": [{"type": "TestMover", "_speed": 3, "_target": {"ref": "body"}, "_partner": {"ref": "bodyMover"},
                        "_anchor": {"ref": "body"}}],
        "children": [{"name": "Body", "id": "body", "components": [{"type": "TestMover", "id": "bodyMover"}]}]})");
    Runtime runtime;
    ContentDatabase db(Root());
    Template& enemy = db.LoadTemplate("templates/Enemy.template.json");
    EXPECT_EQ(enemy.Root().Name(), "Enemy") << "a template root is named after its file";

    GameObject& copy = Instantiate(enemy);
    GameObject& body = copy.GetTransform().Find("Body")->GetGameObject();
    auto* mover = copy.GetComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->_target.Get(), &body);
    EXPECT_EQ(mover->_partner.Get(), body.GetComponent<TestMover>());
    EXPECT_EQ(mover->_anchor.Get(), &body.GetTransform());
    // The template has a Body of the same name and shape, so only the address tells whether the
    // reference moved over to the copy or still points into the template.
    EXPECT_NE(mover->_target.Get(), &enemy.Root().GetTransform().Find("Body")->GetGameObject());
    EXPECT_FLOAT_EQ(mover->SpeedAtAwake, 3.0f) << "Awake of the copy sees the loaded fields";
}

TEST_F(ContentLoadingTest, TemplateIsLoadedOncePerPathAndSharedByReferences)
{
    WriteAll({
        {"templates/Enemy.template.json", R"({"components": [{"type": "TestMover"}]})"},
        {"scenes/Main.scene.json", R"({"objects": [{"name": "Spawner", "components": [{"type": "TestSpawner",
            "_prefab": "templates/Enemy.template.json",
            "_prefabRoot": "templates/../templates/Enemy.template.json",
            "_prefabMover": "templates/Enemy.template.json"}]}]})"},
    });
    ContentDatabase db(Root());
    Scene scene("Main", 0, false);
    db.BuildScene("scenes/Main.scene.json", scene);
    // A third spelling of the same path, after the plain one and the one with "..". All have to be
    // reduced to one form before the lookup, or the file would be loaded again as a second
    // template.
    Template& enemy = db.LoadTemplate("./templates/Enemy.template.json");
    auto* spawner = scene.FindByPath("Spawner")->GetComponent<TestSpawner>();
    // The same path yields something different for each field type: the template, its root object,
    // or the TestMover on that root.
    EXPECT_EQ(spawner->_prefab.Get(), &enemy);
    EXPECT_EQ(spawner->_prefabRoot.Get(), &enemy.Root());
    EXPECT_EQ(spawner->_prefabMover.Get(), enemy.Root().GetComponent<TestMover>());
}

TEST_F(ContentLoadingTest, TemplateMayReferToItselfThroughAField)
{
    Write("templates/Splitter.template.json", R"({"components": [{"type": "TestSpawner",
        "_prefab": "templates/Splitter.template.json", "_prefabRoot": "templates/Splitter.template.json"}]})");
    Runtime runtime;
    ContentDatabase db(Root());
    // Pointing at itself through a field is allowed, unlike nesting itself with the "template"
    // key, which ContentErrorTest expects to fail. The template must already be known under its
    // path while its own fields are read, or this load would never end.
    Template& splitter = db.LoadTemplate("templates/Splitter.template.json");
    GameObject& copy = Instantiate(splitter);
    auto* spawner = copy.GetComponent<TestSpawner>();
    // A field that holds a Template keeps pointing at the original, so a copy can spawn further
    // copies from it.
    EXPECT_EQ(spawner->_prefab.Get(), &splitter);
    EXPECT_EQ(spawner->_prefabRoot.Get(), &copy) << "a reference to the template's own root follows the copy";
}

TEST_F(ContentLoadingTest, AssetReferencedByTwoScenesIsOneObject)
{
    const std::string spawner =
        R"({"objects": [{"name": "Spawner", "components": [{"type": "TestSpawner", "_settings": "assets/Settings.asset.json"}]}]})";
    WriteAll({
        {"assets/Settings.asset.json", R"({"type": "TestSettings", "Value": 7, "Next": "assets/Second.asset.json"})"},
        {"assets/Second.asset.json", R"({"type": "TestSettings", "Value": 8, "Next": "assets/Settings.asset.json"})"},
        {"scenes/A.scene.json", spawner},
        {"scenes/B.scene.json", spawner},
    });
    // Declared outside the block so that it outlives the database and can be examined afterwards.
    Ref<TestSettings> kept;
    {
        ContentDatabase db(Root());
        // The scenes come after the database and are therefore destroyed before it, while the
        // assets their components refer to still exist.
        Scene a("A", 0, false);
        Scene b("B", 1, false);
        db.BuildScene("scenes/A.scene.json", a);
        db.BuildScene("scenes/B.scene.json", b);
        TestSettings* fromA = a.FindByPath("Spawner")->GetComponent<TestSpawner>()->_settings.Get();
        TestSettings* fromB = b.FindByPath("Spawner")->GetComponent<TestSpawner>()->_settings.Get();
        ASSERT_NE(fromA, nullptr);
        EXPECT_EQ(fromA, fromB);
        EXPECT_EQ(fromA, &db.LoadAsset<TestSettings>("assets/Settings.asset.json"));
        EXPECT_EQ(fromA->Name(), "Settings");
        // Each hook appears once although two scenes and the second asset all refer to this file,
        // and the value 7 shows that the fields were filled before the first hook ran.
        EXPECT_EQ(fromA->Hooks, (std::vector<std::string>{"AfterDeserialize:7", "Enable"}));
        ASSERT_TRUE(fromA->Next);
        EXPECT_EQ(fromA->Next->Next.Get(), fromA) << "assets may refer to each other in a cycle";
        kept = fromA;
    }
    // The reference turns empty when its target is destroyed, so testing it here is valid where a
    // raw pointer would dangle.
    EXPECT_FALSE(kept) << "assets die with their database";
}

TEST_F(ContentLoadingTest, AssetOfAnotherTypeIsRefusedByTypedLoad)
{
    Write("assets/Other.asset.json", R"({"type": "TestOther", "Value": 1})");
    ContentDatabase db(Root());
    ContentError e = Thrown([&] { db.LoadAsset<TestSettings>("assets/Other.asset.json"); });
    // The request came from code, not from a field in another file, so the asset's own file is
    // named. When a scene field asks for the wrong type, ContentErrorTest expects the scene to be
    // named.
    EXPECT_EQ(e.File(), "assets/Other.asset.json");
    EXPECT_NE(e.Expected().find("an asset of type TestSettings; the file holds a TestOther"), std::string::npos)
        << e.what();
}

TEST_F(ContentLoadingTest, BuildListFeedsTheRuntime)
{
    WriteAll({
        {"build.json", R"({"scenes": ["scenes/Logo.scene.json", "scenes/levels/Game.scene.json"]})"},
        {"scenes/Logo.scene.json", R"({"objects": [{"name": "Logo"}]})"},
        {"scenes/levels/Game.scene.json",
         R"({"objects": [{"name": "Player", "components": [{"type": "TestMover", "_speed": 4}]}]})"},
    });
    ContentDatabase db(Root());
    Runtime runtime;
    std::vector<SceneEntry> list = db.BuildList();
    ASSERT_EQ(list.size(), 2u);
    // The name is the file name without folders and without ".scene.json", so
    // "scenes/levels/Game.scene.json" becomes "Game".
    EXPECT_EQ(list[0].Name, "Logo");
    EXPECT_EQ(list[1].Name, "Game");
    // Nothing but this list ties the runtime to the content here. Its order gives the indices
    // passed to LoadSceneNow, and db is declared before runtime so that it is destroyed after it.
    runtime.SetBuildList(std::move(list));
    runtime.LoadSceneNow(0);
    EXPECT_NE(runtime.ActiveScene().FindByPath("Logo"), nullptr);
    runtime.LoadSceneNow(1);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Game");
    GameObject* player = runtime.ActiveScene().FindByPath("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->GetComponent<TestMover>()->SpeedAtAwake, 4.0f) << "Awake runs after fields are read";
    // The reference and the id are both taken before the reload, since player must not be
    // dereferenced after it.
    Ref<GameObject> oldPlayer(player);
    const std::uint64_t oldId = player->Id();
    runtime.LoadSceneNow(1);
    // Compared by id and liveness: the allocator may well hand the new object the old address.
    EXPECT_FALSE(oldPlayer) << "the reload destroyed the old objects";
    GameObject* newPlayer = runtime.ActiveScene().FindByPath("Player");
    ASSERT_NE(newPlayer, nullptr);
    EXPECT_NE(newPlayer->Id(), oldId) << "a reload builds new objects";
}

TEST_F(ContentLoadingTest, BuildingARunningSceneIsRefused)
{
    Write("scenes/Main.scene.json", R"({"objects": []})");
    ContentDatabase db(Root());
    Scene live("Live", 0, true);
    // A std::logic_error and not a ContentError, because the caller is at fault here and the file
    // is fine.
    EXPECT_THROW(db.BuildScene("scenes/Main.scene.json", live), std::logic_error);
}

TEST_F(ContentLoadingTest, MainDatabaseIsSetByTheAppAndClearedWithIt)
{
    // Clears whatever was set earlier in the process, so the first check does not depend on which
    // tests ran before.
    ContentDatabase::SetMain(nullptr);
    EXPECT_THROW(ContentDatabase::Main(), std::logic_error);
    {
        ContentDatabase db(Root());
        ContentDatabase::SetMain(&db);
        EXPECT_EQ(&ContentDatabase::Main(), &db);
    }
    // Nobody called SetMain(nullptr) after the block; destroying the database that was main has to
    // clear it, or Main would return a dead object.
    EXPECT_THROW(ContentDatabase::Main(), std::logic_error);
}

TEST_F(ContentLoadingTest, CheckAllOfGoodContentFindsNothingAndRunsNoEnable)
{
    // sprites/readme.txt must pass without an error, in contrast to assets/notes.json in
    // ContentErrorTest, which is reported.
    WriteAll({
        {"build.json", R"({"scenes": ["scenes/Main.scene.json"]})"},
        {"scenes/Main.scene.json", R"({"objects": [{"template": "templates/Enemy.template.json"}]})"},
        {"templates/Enemy.template.json",
         R"({"components": [{"type": "TestSpawner", "_settings": "assets/Settings.asset.json"}]})"},
        {"assets/Settings.asset.json", R"({"type": "TestSettings", "Value": 1})"},
        {"sprites/readme.txt", "not content"},
    });
    ContentDatabase db(Root());
    std::vector<ContentError> errors = db.CheckAll();
    // Adds one failure per error, so that a broken run shows all the messages and not just their
    // number.
    for (const ContentError& e : errors)
    {
        ADD_FAILURE() << e.what();
    }
    // The check used a database of its own: this one has loaded nothing.
    EXPECT_EQ(db.LoadAsset<TestSettings>("assets/Settings.asset.json").Hooks,
              (std::vector<std::string>{"AfterDeserialize:1", "Enable"}));
    // Check mode shows the difference directly: AfterDeserialize still runs with the value read,
    // but Enable is missing from the list.
    ContentDatabase checking(Root(), ContentMode::Check);
    EXPECT_EQ(checking.LoadAsset<TestSettings>("assets/Settings.asset.json").Hooks,
              (std::vector<std::string>{"AfterDeserialize:1"}))
        << "checking reads values but does not enable assets";
}

} // namespace
} // namespace engine
