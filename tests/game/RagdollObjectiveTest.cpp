/*
 * Puts ragdoll targets into a scene, touches them with letters, plain bodies or other ragdolls,
 * and checks whether they switch from dancing to knocked out. The contact comes either from a body
 * that really falls through the zone or from a direct call of OnTriggerEnter2D, which needs no
 * physics frame. RagdollView then reads both states off the object's zone, animator, body parts
 * and effects. Tests about objectives load ragdolls as part of a level, while those about push,
 * colour and dance instantiate a template in a scene without a level system. The last test covers
 * the idle torso movement on its own.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Actions.h"
#include "game/targets/IdleTorsoMovement.h"
#include "tests/game/GameFixture.h"

#include <cmath>
#include <set>

namespace game::test
{
namespace
{

/// A ragdoll seen through its parts: the trigger zone, the two body parts and the effects.
struct RagdollView
{
    explicit RagdollView(RagdollObjective& r) : Ragdoll(r) {}

    // Looks the part up by name below the ragdoll and dereferences the result unchecked, so the
    // name has to be one the ragdoll really has, such as "PartL" or "PartR".
    engine::GameObject& Part(const char* name) const { return Ragdoll->GetTransform().Find(name)->GetGameObject(); }
    engine::Rigidbody2D& Body(const char* name) const { return *Part(name).GetComponent<engine::Rigidbody2D>(); }
    bool PartCollides(const char* name) const { return Part(name).GetComponent<engine::Collider2D>()->Enabled(); }
    // The zone is the collider on the ragdoll's own object, while PartCollides reads those on its
    // parts. The two are in opposite states before and after a knock-out.
    bool ZoneOn() const { return Ragdoll->GetComponent<engine::Collider2D>()->Enabled(); }
    engine::Animator& Dance() const { return *Ragdoll->GetComponent<engine::Animator>(); }
    bool Exploding() const
    {
        return Ragdoll->GetTransform()
            .Find("Explode")
            ->GetGameObject()
            .GetComponent<engine::ParticleSystem>()
            ->IsPlaying();
    }
    engine::Color SpriteColor() const
    {
        return Ragdoll->GetTransform()
            .Find("Sprite")
            ->GetGameObject()
            .GetComponent<engine::SpriteRenderer>()
            ->GetColor();
    }

    /// Everything of the dancing state.
    void ExpectDancing() const
    {
        // While it dances only the zone reacts. The parts have their colliders off and their
        // bodies kinematic, so gravity does not pull them down and other bodies pass through them.
        EXPECT_FALSE(Ragdoll->IsKnockedOut());
        EXPECT_TRUE(ZoneOn());
        EXPECT_TRUE(Dance().Enabled());
        EXPECT_FALSE(Exploding());
        for (const char* part : {"PartL", "PartR"})
        {
            EXPECT_FALSE(PartCollides(part)) << part;
            EXPECT_EQ(Body(part).BodyType(), engine::RigidbodyType2D::Kinematic) << part;
        }
    }
    /// Everything of the knocked-out state.
    void ExpectKnockedOut() const
    {
        // The exact reverse of ExpectDancing. It can be checked straight after the contact call,
        // without running a frame, because the switch is made inside that call.
        EXPECT_TRUE(Ragdoll->IsKnockedOut());
        EXPECT_FALSE(ZoneOn());
        EXPECT_FALSE(Dance().Enabled());
        EXPECT_TRUE(Exploding());
        for (const char* part : {"PartL", "PartR"})
        {
            EXPECT_TRUE(PartCollides(part)) << part;
            EXPECT_EQ(Body(part).BodyType(), engine::RigidbodyType2D::Dynamic) << part;
        }
    }

    engine::Ref<RagdollObjective> Ragdoll;
};

// Base of the parameterised suites below too, so the long scene delay set in the constructor holds
// for them as well.
class RagdollTest : public GameFixture
{
protected:
    // The level change that follows a last knock-out waits long enough to stay out of the way.
    RagdollTest() { _scene.NextSceneDelay = 10.0f; }

    /// A restarted scene on one level with `count` ragdolls, 4 units apart from the origin on X;
    /// the typing row starts right above the first one.
    void LoadRagdolls(int count)
    {
        AddLevels(1, {.Ragdolls = count});
        Load(ESceneLoadType::reload);
        Frames(1);
        // A fatal failure here leaves only this helper, not the test that called it, so the test
        // still goes on with whatever ragdolls were found.
        ASSERT_EQ(FindAll<RagdollObjective>().size(), static_cast<std::size_t>(count));
        for (RagdollObjective* ragdoll : FindAll<RagdollObjective>())
        {
            // Each ragdoll is recorded under the same name, so Count("OnContact") is the total
            // over all ragdolls and does not tell which one was hit.
            _events.Watch(ragdoll->OnContact, "OnContact");
        }
    }
    /// A scene without a level system, for ragdolls made from their own template.
    void LoadEmptyScene()
    {
        // Has to be set before Load, which builds the scene from these settings.
        _scene.LevelSystem = false;
        Load(ESceneLoadType::reload);
    }
    /// A copy of a letter shape standing at `at`, not simulated.
    Letter& PlaceLetter(LetterData& data, engine::Vector3 at)
    {
        engine::InstantiateOptions options;
        options.Position = at;
        return *engine::Instantiate(*data.LetterTemplate, options).GetComponent<Letter>();
    }
};

// Runs the whole path with real physics: a spawned letter falls through the zone, the level system
// counts the objective down to 0 and announces the level change. Later contacts must then add no
// further event.
TEST_F(RagdollTest, FallingLetterKnocksItOutOnce)
{
    LetterData& first = MakeLetter('a', 1);
    LetterData& second = MakeLetter('b', 1);
    LoadRagdolls(1);
    RagdollView view(*Find<RagdollObjective>());
    view.ExpectDancing();
    // The clip may be null. The empty string then fails the next expectation with a readable
    // message instead of crashing the test.
    const std::string dance = view.Dance().CurrentClip() ? view.Dance().CurrentClip()->Trigger() : "";
    EXPECT_TRUE(dance == "dance_01" || dance == "dance_02") << dance;

    Actions::SpawnLetter.Raise(&first);
    Actions::OnGameState.Raise();
    Run(1.5f);
    view.ExpectKnockedOut();
    EXPECT_EQ(_events.Count("OnContact"), 1);
    EXPECT_EQ(_events.Count("OnLevelChanging"), 1);
    EXPECT_EQ(Levels()->ObjectiveCount(), 0);
    // Both events can carry the same time when they are raised in one frame, so the margin of 1e-6
    // accepts a tie. The order within a frame is checked by name in
    // TwoRagdollsChangeTheLevelOnlyWhenBothAreOut.
    EXPECT_LT(_events.FirstTime("OnLevelChanging"), _events.FirstTime("OnContact") + 1e-6f)
        << "the level system is told before the parts are released";

    // A second letter through the zone, and the first one again by hand.
    Actions::SpawnLetter.Raise(&second);
    Actions::OnGameState.Raise();
    Run(1.5f);
    // The zone's collider is off by now, so physics reports no further entry. The direct call goes
    // past that and shows that the ragdoll itself ignores a contact once it is knocked out.
    view.Ragdoll->OnTriggerEnter2D(*Find<Letter>()->GetComponent<engine::Collider2D>());
    EXPECT_EQ(_events.Count("OnContact"), 1);
    EXPECT_EQ(_events.Count("OnLevelChanging"), 1);
}

TEST_F(RagdollTest, BodyThatIsNoLetterFallsThroughTheStandingFigure)
{
    LoadRagdolls(1);
    RagdollView view(*Find<RagdollObjective>());
    engine::GameObject& stone = engine::GameObject::Create("Stone");
    stone.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    stone.AddComponent<engine::Rigidbody2D>();
    stone.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
    Run(1.5f);
    // Without this check the test would also pass if the stone had never reached the figure.
    // Falling from y 4 to below -2 takes it right through the zone at the origin.
    ASSERT_LT(stone.GetTransform().Position().y, -2.0f) << "it passed the zone";
    view.ExpectDancing();
    EXPECT_EQ(Levels()->ObjectiveCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// What counts as a letter contact.

enum class Toucher
{
    // The three letter cases differ only in how far below the letter's root the collider sits: 0,
    // 1 or 2 levels.
    LetterRoot,
    LetterChild,
    LetterGrandchild,
    PlainBody,
    OtherRagdollPart
};

// One row of the table. CaseName turns `name` into the end of the test's name, so it must be
// unique in the table and made of letters, digits or underscores.
struct ContactCase
{
    const char* name;
    Toucher toucher;
    bool knocksOut;
};

class ContactTest : public RagdollTest, public ::testing::WithParamInterface<ContactCase>
{
};

TEST_P(ContactTest, OnlyALetterOrItsDirectChildKnocksOut)
{
    const Toucher toucher = GetParam().toucher;
    // LetterChild gives 1 and LetterGrandchild 2. The others give 0, and for PlainBody and
    // OtherRagdollPart the letter is made but never placed.
    const int depth = toucher == Toucher::LetterChild ? 1 : toucher == Toucher::LetterGrandchild ? 2 : 0;
    LetterData& letter = MakeLetter('a', 1, {.ColliderDepth = depth});
    // The second ragdoll lends its part to the OtherRagdollPart case. It also keeps one objective
    // open after a knock-out, so a hit leaves 1 of 2.
    LoadRagdolls(2);
    std::vector<RagdollObjective*> ragdolls = FindAll<RagdollObjective>();
    RagdollView view(*ragdolls[0]);

    engine::Collider2D* other = nullptr;
    switch (toucher)
    {
        case Toucher::LetterRoot:
        case Toucher::LetterChild:
        case Toucher::LetterGrandchild:
            // Searches downwards from the root, so the same line finds the collider at each of the
            // three depths.
            other = PlaceLetter(letter, {0.0f, 3.0f, 0.0f}).GetComponentInChildren<engine::Collider2D>();
            break;
        case Toucher::PlainBody:
        {
            engine::GameObject& stone = engine::GameObject::Create("Stone");
            // Where the stone stands does not matter: no frame runs after the load, and the
            // contact is made by the call below.
            stone.AddComponent<engine::Rigidbody2D>();
            other = &stone.AddComponent<engine::BoxCollider2D>();
            break;
        }
        case Toucher::OtherRagdollPart:
            // The view is a temporary, but the pointer stays good because the collider belongs to
            // the second ragdoll. That collider is switched off while its owner dances, which does
            // not hinder a direct call.
            other = RagdollView(*ragdolls[1]).Part("PartL").GetComponent<engine::Collider2D>();
            break;
    }
    ASSERT_NE(other, nullptr);
    view.Ragdoll->OnTriggerEnter2D(*other);
    if (GetParam().knocksOut)
    {
        view.ExpectKnockedOut();
    }
    else
    {
        view.ExpectDancing();
    }
    EXPECT_EQ(_events.Count("OnContact"), GetParam().knocksOut ? 1 : 0);
    EXPECT_EQ(Levels()->ObjectiveCount(), GetParam().knocksOut ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Touchers, ContactTest,
                         ::testing::Values(ContactCase{"LetterRoot", Toucher::LetterRoot, true},
                                           ContactCase{"LetterChild", Toucher::LetterChild, true},
                                           ContactCase{"LetterGrandchild", Toucher::LetterGrandchild, false},
                                           ContactCase{"PlainBody", Toucher::PlainBody, false},
                                           ContactCase{"OtherRagdollPart", Toucher::OtherRagdollPart, false}),
                         CaseName{});

// The letter's root and its collider are moved 3 units apart so that they would push the parts in
// clearly different directions. Seen from the root at x 0.5 the right part is straight below, but
// from the collider at x 3.5 it would be pushed to the left.
TEST_F(RagdollTest, PushIsFromTheLetterRootNotFromItsCollider)
{
    LetterData& letter = MakeLetter('a', 1, {.ColliderDepth = 1});
    LoadRagdolls(1);
    RagdollView view(*Find<RagdollObjective>());
    // The root straight above the right part; its collider three units further right.
    Letter& placed = PlaceLetter(letter, {0.5f, 3.5f, 0.0f});
    placed.GetTransform().Find("Shape1")->SetLocalPosition({3.0f, 0.0f, 0.0f});

    view.Ragdoll->OnTriggerEnter2D(*placed.GetComponentInChildren<engine::Collider2D>());
    for (const char* part : {"PartL", "PartR"})
    {
        // From the letter to the part, which is the way the part has to fly. No frame has run
        // since the contact, so gravity has not yet bent the velocity.
        engine::Vector3 away = (view.Part(part).GetTransform().Position() - placed.GetTransform().Position());
        engine::Vector2 expected = engine::Vector2{away.x, away.y}.Normalized();
        engine::Vector2 velocity = view.Body(part).Velocity();
        // A speed near zero has no usable direction, so this must hold before the normalised
        // vectors are compared.
        ASSERT_GT(velocity.Magnitude(), 1.0f) << part;
        EXPECT_NEAR(velocity.Normalized().x, expected.x, 1e-4f) << part;
        EXPECT_NEAR(velocity.Normalized().y, expected.y, 1e-4f) << part;
    }
}

TEST_F(RagdollTest, TwoRagdollsChangeTheLevelOnlyWhenBothAreOut)
{
    LoadRagdolls(2);
    std::vector<RagdollObjective*> ragdolls = FindAll<RagdollObjective>();
    KnockOut(*ragdolls[0]);
    EXPECT_EQ(_events.Count("OnLevelChanging"), 0);
    EXPECT_EQ(Levels()->ObjectiveCount(), 1);
    RagdollView(*ragdolls[1]).ExpectDancing();
    EXPECT_EQ(_events.Count("OnContact"), 1) << "only the first one's parts were released";

    KnockOut(*ragdolls[1]);
    EXPECT_EQ(_events.Count("OnLevelChanging"), 1);
    // The first entry is the first ragdoll's contact. For the second ragdoll the level change
    // comes before its own OnContact, so the level system hears of the knock-out before the parts
    // are released.
    EXPECT_EQ(_events.Names({"OnLevelChanging", "OnContact"}),
              (std::vector<std::string>{"OnContact", "OnLevelChanging", "OnContact"}));
}

// ---------------------------------------------------------------------------------------------
// The push power.

struct PowerCase
{
    const char* name;
    // Zero means no push at all, so the parts just drop.
    float power;
};

class ExplodePowerTest : public RagdollTest, public ::testing::WithParamInterface<PowerCase>
{
};

TEST_P(ExplodePowerTest, PartsFlyAwayFromTheLetterOrOnlyDrop)
{
    engine::Template& ragdollTemplate = MakeRagdollTemplate({.ExplodePower = GetParam().power});
    LetterData& letter = MakeLetter('a', 1);
    LoadEmptyScene();
    RagdollView view(*engine::Instantiate(ragdollTemplate).GetComponent<RagdollObjective>());
    // The start positions are read before the contact, because the parts begin to move in the
    // first frame after it.
    const float leftX = view.Part("PartL").GetTransform().Position().x;
    const float rightX = view.Part("PartR").GetTransform().Position().x;
    const float startY = view.Part("PartR").GetTransform().Position().y;

    // A letter straight above the figure's centre pushes the parts apart.
    view.Ragdoll->OnTriggerEnter2D(*PlaceLetter(letter, {0.0f, 3.0f, 0.0f}).GetComponent<engine::Collider2D>());
    view.ExpectKnockedOut();
    Run(0.5f);
    const float dl = view.Part("PartL").GetTransform().Position().x - leftX;
    const float dr = view.Part("PartR").GetTransform().Position().x - rightX;
    if (GetParam().power == 0.0f)
    {
        // The letter is not simulated and so cannot knock the parts aside itself. With zero power
        // nothing is left that could move them sideways.
        EXPECT_NEAR(dl, 0.0f, 1e-4f);
        EXPECT_NEAR(dr, 0.0f, 1e-4f);
    }
    else
    {
        EXPECT_LT(dl, -0.1f);
        EXPECT_GT(dr, 0.1f);
    }
    // Checked for both powers: the bodies have to become dynamic and fall even when there is no
    // push.
    EXPECT_LT(view.Part("PartR").GetTransform().Position().y, startY - 0.5f) << "gravity takes them";
}

INSTANTIATE_TEST_SUITE_P(Powers, ExplodePowerTest, ::testing::Values(PowerCase{"None", 0.0f}, PowerCase{"Some", 5.0f}),
                         CaseName{});

// ---------------------------------------------------------------------------------------------
// Colour and dance picked when the figure is created.

struct ColourCase
{
    const char* name;
    int colours;
    int level;
    // The level wrapped into the list, never negative. Level 4 of 3 colours gives 1. For level -4
    // the C++ remainder is -1, and adding 3 gives 2; level -3 gives 0.
    int expectIndex;
};

class RagdollColourTest : public RagdollTest, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(RagdollColourTest, TakesTheColourOfTheLevel)
{
    std::vector<engine::Color> colours;
    for (int i = 0; i < GetParam().colours; ++i)
    {
        // Red rises and blue falls by a quarter per step: (0, 0.5, 1), (0.25, 0.5, 0.75), (0.5,
        // 0.5, 0.5). No two entries are equal, so a wrong index cannot pass.
        colours.push_back({0.25f * static_cast<float>(i), 0.5f, 1.0f - 0.25f * static_cast<float>(i), 1.0f});
    }
    engine::Template& ragdollTemplate = MakeRagdollTemplate({.Colors = colours});
    LoadEmptyScene();
    // Must be set before the figure is instantiated, since the colour is taken at creation and no
    // frame runs before it is compared.
    _currentLevel.CurrentLevel = GetParam().level;
    RagdollView view(*engine::Instantiate(ragdollTemplate).GetComponent<RagdollObjective>());
    EXPECT_EQ(view.SpriteColor(), colours[static_cast<std::size_t>(GetParam().expectIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Levels, RagdollColourTest,
                         ::testing::Values(ColourCase{"First", 3, 0, 0}, ColourCase{"FourOfThree", 3, 4, 1},
                                           ColourCase{"FiveOfThree", 3, 5, 2}, ColourCase{"OneColour", 1, 7, 0},
                                           ColourCase{"MinusOne", 3, -1, 2}, ColourCase{"MinusThree", 3, -3, 0},
                                           ColourCase{"MinusFour", 3, -4, 2}),
                         CaseName{});

// An empty list offers no index to wrap to, so the sprite has to stay white and a warning has to
// be logged.
TEST_F(RagdollTest, NoColoursKeepsTheAuthoredColourWithAWarning)
{
    engine::Template& ragdollTemplate = MakeRagdollTemplate({.Colors = {}});
    LoadEmptyScene();
    RagdollView view(*engine::Instantiate(ragdollTemplate).GetComponent<RagdollObjective>());
    EXPECT_EQ(view.SpriteColor(), engine::Color::White());
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "has no colours"));
}

// Creates 40 figures and collects their dances in a set, which drops repeats. If both dances are
// equally likely, one of them is missed with a chance of only 2 in 2^40. Comparing the whole set
// also rules out a third dance.
TEST_F(RagdollTest, PicksEitherDance)
{
    engine::Template& ragdollTemplate = MakeRagdollTemplate();
    LoadEmptyScene();
    std::set<std::string> dances;
    for (int i = 0; i < 40; ++i)
    {
        RagdollView view(*engine::Instantiate(ragdollTemplate).GetComponent<RagdollObjective>());
        ASSERT_NE(view.Dance().CurrentClip(), nullptr);
        dances.insert(view.Dance().CurrentClip()->Trigger());
    }
    EXPECT_EQ(dances, (std::set<std::string>{"dance_01", "dance_02"}));
}

TEST_F(RagdollTest, TorsoBobsAboutWorldHeightZero)
{
    LoadEmptyScene();
    engine::GameObject& torso = engine::GameObject::Create("Torso");
    torso.GetTransform().SetPosition({3.0f, 7.0f, 1.0f});
    // Kept inactive until the field is set, so the component goes live with 0.5 already in place.
    torso.SetActive(false);
    _fields.Set(torso.AddComponent<IdleTorsoMovement>(), "_speed", 0.5f);
    torso.SetActive(true);
    Run(2.0f,
        [&]
        {
            engine::Vector3 p = torso.GetTransform().Position();
            EXPECT_FLOAT_EQ(p.x, 3.0f);
            EXPECT_FLOAT_EQ(p.z, 1.0f);
            // The height follows the game clock alone, so the authored 7 is given up. `_speed`
            // acts as the height of the swing: at 1 s the torso is at sin(1) * 0.5, about 0.42,
            // and it stays within 0.5 of zero.
            EXPECT_NEAR(p.y, std::sin(engine::Time::GameTime()) * 0.5f, 1e-5f);
        });
}

} // namespace
} // namespace game::test
