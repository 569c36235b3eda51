/*
 * Copies a small object tree with Instantiate, from a template or from the running scene, and
 * checks what the copy holds and which hooks it runs. BuildCrate makes the tree and Linked carries
 * the fields and references to compare. Linked logs its field values from Awake, so the hook log
 * proves that the data was in place before the copy woke. The fixture loads a scene with one
 * object, World, which serves as the reference target outside the tree and as a parent for copies.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

using Lines = std::vector<std::string>;

/// A component with described fields of every reference kind; its Awake records what it sees,
/// which shows whether the fields were in place before the copy's hooks ran.
class Linked : public Component
{
public:
    int Count = 0;
    std::string Label = "default";
    Ref<GameObject> Inside;
    Ref<GameObject> Outside;
    Ref<Recorder> Peer;
    int Unlisted = 0; // not described: a copy starts at the constructor value

    // Only fields listed here reach a copy. Unlisted is left out on purpose, so the test can tell
    // described fields from the others.
    static void Describe(TypeBuilder<Linked>& type)
    {
        type.Field("Count", &Linked::Count)
            .Field("Label", &Linked::Label)
            .Field("Inside", &Linked::Inside)
            .Field("Outside", &Linked::Outside)
            .Field("Peer", &Linked::Peer);
    }

protected:
    void Awake() override
    {
        // A copy that woke too early would log "default:Awake count=0 inside=none" instead of
        // "L:Awake count=3 inside=Lid".
        HookLog::Add(Label + ":Awake count=" + std::to_string(Count) +
                     " inside=" + (Inside ? Inside->Name() : std::string("none")));
    }
    void OnEnable() override { HookLog::Add(Label + ":OnEnable"); }
};

/// A component type that was never registered.
class Unregistered : public Component
{
};

/// Builds "Crate" (Linked) with children "Lid" (Recorder) and "Hidden" (inactive, Recorder) in
/// the given scene, its references pointing at the Lid and at the outside object.
GameObject& BuildCrate(Scene& scene, GameObject& outside)
{
    GameObject& crate = scene.CreateGameObject("Crate");
    // Child order is relied on by the tests: Lid is child 0 and Hidden is child 1.
    GameObject& lid = scene.CreateGameObject("Lid", &crate.GetTransform());
    lid.GetTransform().SetLocalPosition({0, 1, 0});
    Recorder& lidRecorder = lid.AddComponent<Recorder>("Lid");
    GameObject& hidden = scene.CreateGameObject("Hidden", &crate.GetTransform());
    hidden.AddComponent<Recorder>("Hidden");
    // Its own active flag is off, so the Recorder on it stays silent in every copy, even when the
    // copy's root is active.
    hidden.SetActive(false);
    // In the running scene the component wakes inside this call, before the fields below are set,
    // so the original logs default values. Tests clear the log before they look at the copy.
    Linked& linked = crate.AddComponent<Linked>();
    linked.Count = 3;
    linked.Label = "L";
    linked.Inside = Ref<GameObject>(lid);
    linked.Outside = Ref<GameObject>(outside);
    linked.Peer = Ref<Recorder>(lidRecorder);
    // Differs from the constructor's 0, so a copied value would show.
    linked.Unlisted = 9;
    return crate;
}

// Serves both TEST_P and TEST_F. The TEST_F cases have no parameter and must not call GetParam.
class InstantiateTest : public CoreTest, public ::testing::WithParamInterface<bool>
{
protected:
    InstantiateTest()
    {
        RegisterType<Linked>("Linked");
        SetScenes({[](Scene& scene) { scene.CreateGameObject("World"); }});
        _runtime.LoadSceneNow(0);
        // A plain pointer, usable as long as scene 0 stays loaded; no test here loads another
        // scene.
        _world = _runtime.ActiveScene().FindByPath("World");
    }

    GameObject* _world = nullptr;
    Template _template{"Crate"};
};

// The parameter tells whether the original is a template (true) or an object of the running scene.
TEST_P(InstantiateTest, CopyWakesInsideTheCallWithFieldsCopiedAndInnerReferencesRedirected)
{
    const bool fromTemplate = GetParam();
    GameObject& original = BuildCrate(fromTemplate ? _template.Store() : _runtime.ActiveScene(), *_world);
    // Lets an original in the running scene get its Start now. After the log is cleared, a later
    // "Lid:Start" can then only come from the copy.
    _runtime.Frame();
    HookLog::Clear();

    GameObject& copy = fromTemplate ? Instantiate(_template) : Instantiate(original);

    // Parent before child, each with Awake and OnEnable together, and nothing from Hidden. The log
    // is read before any further frame, so the hooks ran inside Instantiate.
    EXPECT_EQ(HookLog::Lines(), (Lines{"L:Awake count=3 inside=Lid", "L:OnEnable", "Lid:Awake", "Lid:OnEnable"}));
    EXPECT_EQ(copy.Name(), "Crate(Clone)");
    EXPECT_EQ(copy.GetScene(), &_runtime.ActiveScene());
    ASSERT_EQ(copy.GetTransform().ChildCount(), 2);
    GameObject& lid = copy.GetTransform().GetChild(0)->GetGameObject();
    GameObject& hidden = copy.GetTransform().GetChild(1)->GetGameObject();
    EXPECT_EQ(lid.GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_FALSE(hidden.ActiveSelf());

    const Linked& linked = *copy.GetComponent<Linked>();
    EXPECT_EQ(linked.Count, 3);
    EXPECT_EQ(linked.Label, "L");
    EXPECT_EQ(linked.Unlisted, 0);
    // Outside references are plain copies, but Inside and Peer must be mapped to the matching
    // object and component in the new tree. Otherwise the copy would act on the original's Lid.
    EXPECT_EQ(linked.Inside.Get(), &lid) << "a reference inside the original points into the copy";
    EXPECT_EQ(linked.Peer.Get(), lid.GetComponent<Recorder>());
    EXPECT_EQ(linked.Outside.Get(), _world) << "a reference outside the original is kept";
    EXPECT_EQ(lid.GetComponent<Recorder>()->Tag, "Lid");
    EXPECT_EQ(original.GetComponent<Linked>()->Inside.Get(), &original.GetTransform().GetChild(0)->GetGameObject())
        << "the original keeps its own references";

    _runtime.Frame();
    EXPECT_EQ(HookLog::Only({"Start"}), (Lines{"Lid:Start"})) << "the copy starts next frame; a template never does";
}

INSTANTIATE_TEST_SUITE_P(Core, InstantiateTest, ::testing::Bool(),
                         [](const auto& c) { return c.param ? "FromTemplate" : "FromSceneObject"; });

TEST_F(InstantiateTest, ParentAndPositionPlaceTheCopy)
{
    GameObject& original = BuildCrate(_template.Store(), *_world);
    original.GetTransform().SetLocalPosition({5, 5, 0});
    // Moves the parent away from the origin so that the two possible rules differ. Keeping the
    // local position gives (5, 5, 0); keeping the world position would give (-5, 5, 0).
    _world->GetTransform().SetLocalPosition({10, 0, 0});

    GameObject& underWorld = Instantiate(_template, {&_world->GetTransform(), std::nullopt, std::nullopt});
    EXPECT_EQ(underWorld.GetTransform().Parent(), &_world->GetTransform());
    EXPECT_EQ(underWorld.GetTransform().LocalPosition(), Vector3(5, 5, 0)) << "local placement kept under a parent";

    // The given position replaces the template's (5, 5, 0).
    GameObject& placed = Instantiate(_template, {nullptr, Vector3{1, 2, 0}, std::nullopt});
    EXPECT_EQ(placed.GetTransform().Parent(), nullptr);
    EXPECT_EQ(placed.GetTransform().Position(), Vector3(1, 2, 0));
    // A copy without a parent goes last among the scene's roots. Here these are World and this
    // copy, so its index is 1; the first copy sits under World and doesn't count.
    EXPECT_EQ(placed.GetTransform().GetSiblingIndex(),
              static_cast<int>(_runtime.ActiveScene().RootGameObjects().size()) - 1);
}

TEST_F(InstantiateTest, ComponentCopyReturnsTheCopysCounterpart)
{
    GameObject& original = BuildCrate(_runtime.ActiveScene(), *_world);
    Recorder& lidRecorder = *original.GetTransform().GetChild(0)->GetGameObject().GetComponent<Recorder>();

    // Copying a component copies the object it sits on, not the tree above it. The result has no
    // parent, yet keeps the local position (0, 1, 0) it had under the Crate.
    Recorder& copied = Instantiate(lidRecorder);
    EXPECT_NE(&copied, &lidRecorder);
    EXPECT_EQ(copied.Tag, "Lid");
    EXPECT_EQ(copied.GetGameObject().Name(), "Lid(Clone)") << "the component's own object is copied";
    EXPECT_EQ(copied.GetTransform().Parent(), nullptr);
    EXPECT_EQ(copied.GetTransform().LocalPosition(), Vector3(0, 1, 0));
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyThatDoesNotWake)
{
    GameObject& original = BuildCrate(_template.Store(), *_world);
    // Switches off the template's root, and the copy takes over that flag.
    original.SetActive(false);
    HookLog::Clear();

    GameObject& copy = Instantiate(_template);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(HookLog::Lines().empty());
    // The first activation runs the hooks that Instantiate held back, with the copied fields in
    // place. Hidden still sleeps, since its own flag is off.
    copy.SetActive(true);
    EXPECT_EQ(HookLog::Lines(), (Lines{"L:Awake count=3 inside=Lid", "L:OnEnable", "Lid:Awake", "Lid:OnEnable"}));
}

TEST_F(InstantiateTest, UnregisteredComponentIsLeftOutWithALoggedError)
{
    GameObject& original = _runtime.ActiveScene().CreateGameObject("Odd");
    original.AddComponent<Unregistered>();
    original.AddComponent<Recorder>("R");
    // Must exist before Instantiate runs, to catch the errors logged there.
    LogCapture log;

    GameObject& copy = Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
    // The missing type costs the copy that one component; the rest is still copied.
    EXPECT_NE(copy.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not registered"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Odd'"));
}

} // namespace
} // namespace engine::test
