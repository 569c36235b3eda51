/*
 * Plays animation clips on a small hierarchy and checks where the child ends up after a given
 * time. A clip's keys name a child by its path from the animator's object; SetTrigger, Play or a
 * default clip starts a clip, and running frames moves its clock. The fixture builds a looping and
 * a non-looping clip that most tests share. The last test leaves the animator aside and checks how
 * animation keys are read from JSON and how errors name the faulty field.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
using namespace engine;

constexpr float Dt = 1.0f / 60.0f;

// A figure with an arm two levels down: Figure/Body/Arm.
class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _runtime.SetBuildList({{"Figure", nullptr}});
        _runtime.LoadSceneNow(0);
        auto& figure = GameObject::Create("Figure");
        auto& body = GameObject::Create("Body", &figure.GetTransform());
        _arm = &GameObject::Create("Arm", &body.GetTransform()).GetTransform();

        _wave.SetName("wave");
        // The trigger, not the clip's name, is what SetTrigger is given.
        _wave.SetTrigger("dance_01");
        _wave.SetKeys({
            {"Body/Arm", 0.0f, Vector3{0, 0, 0}, 0.0f, Vector3{1, 1, 1}},
            {"Body/Arm", 1.0f, Vector3{10, 0, 0}, 90.0f, Vector3{2, 2, 1}},
        });
        _hop.SetName("hop");
        _hop.SetTrigger("dance_02");
        _hop.SetLoop(false);
        // The empty braces leave rotation and scale unset, so this clip moves the arm without
        // touching either of them.
        _hop.SetKeys({{"Body/Arm", 0.0f, Vector3{0, 0, 0}, {}, {}}, {"Body/Arm", 0.5f, Vector3{0, 4, 0}, {}, {}}});

        _animator = &figure.AddComponent<Animator>();
        // The animator is given pointers to the fixture's own clips, which is why a test can
        // compare CurrentClip with the address of _wave.
        _animator->SetClips({&_wave, &_hop});
        _runtime.Frame(Dt);
    }

    // Runs whole frames of Dt until the given time has passed, so 0.25 s is 15 frames.
    void Advance(float seconds) { _runtime.RunFor(seconds, Dt); }

    Runtime _runtime;
    AnimationClip _wave;
    AnimationClip _hop;
    Transform* _arm = nullptr;
    Animator* _animator = nullptr;
};

struct KeyCase
{
    const char* trigger;
    float seconds;
    Vector3 position;
    float rotation;
    // Expected x scale only; z is checked apart and stays at 1.
    float scale;
};

TEST_F(AnimatorTest, TriggerMovesTheChildAlongItsKeys)
{
    // Values lie on a straight line between the keys: at 0.25 s of the 1 s wave, x is 10 x 0.25 =
    // 2.5, the angle 90 x 0.25 = 22.5 and the scale 1.25. After 1.25 s the clock has wrapped to
    // 0.25. The hop lasts 0.5 s, so 0.25 s is half of its height of 4.
    const KeyCase cases[] = {
        {"dance_01", 0.25f, {2.5f, 0, 0}, 22.5f, 1.25f},
        {"dance_01", 0.5f, {5, 0, 0}, 45, 1.5f},
        {"dance_01", 1.25f, {2.5f, 0, 0}, 22.5f, 1.25f}, // looped
        {"dance_02", 0.25f, {0, 2, 0}, 0, 1},            // the other clip leaves rotation and scale alone
        {"dance_02", 2.0f, {0, 4, 0}, 0, 1},             // not looping: holds the last key
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.trigger) + " after " + std::to_string(c.seconds) + " s");
        // The pose is reset for each case because the hop does not write rotation or scale, and
        // the values left by the wave would remain.
        _arm->SetLocalPosition({});
        _arm->SetLocalEulerAngles({});
        _arm->SetLocalScale(Vector3::One());
        // Setting the trigger of the clip already playing starts it from the beginning; the first
        // three cases depend on that.
        _animator->SetTrigger(c.trigger);
        Advance(c.seconds);
        Vector3 p = _arm->LocalPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-3f);
        EXPECT_NEAR(p.y, c.position.y, 1e-3f);
        EXPECT_NEAR(_arm->LocalEulerAngles().z, c.rotation, 1e-2f);
        EXPECT_NEAR(_arm->LocalScale().x, c.scale, 1e-3f);
        EXPECT_FLOAT_EQ(_arm->LocalScale().z, 1.0f);
    }
}

TEST_F(AnimatorTest, DisablingStopsTheFigureWhereItIs)
{
    _animator->SetTrigger("dance_01");
    Advance(0.5f);
    _animator->SetEnabled(false);
    Vector3 stopped = _arm->LocalPosition();
    Advance(0.3f);
    // Exact equality, because a disabled animator must not write to the arm at all.
    EXPECT_EQ(_arm->LocalPosition(), stopped);
    _animator->SetEnabled(true);
    // The clock stood at 0.5 s while disabled, so 0.25 s more gives 0.75 and x = 7.5. Counting the
    // 0.3 s pause would have wrapped it to 0.05.
    Advance(0.25f);
    EXPECT_NEAR(_arm->LocalPosition().x, 7.5f, 1e-3f) << "enabling again goes on from where it stopped";
}

TEST_F(AnimatorTest, NegativeSpeedPlaysALoopingClipBackwardsFromItsEnd)
{
    // Backwards from the start, the clock wraps to the end of the clip rather than holding
    // the first key.
    const struct
    {
        // Expected x follows from the wrapped clock: 0.25 s backwards is 0.75 s into the clip, so
        // x = 7.5, and 1.25 s backwards lands on the same point.
        float seconds;
        float x;
    } cases[] = {{0.25f, 7.5f}, {0.5f, 5.0f}, {1.25f, 7.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("after " + std::to_string(c.seconds) + " s backwards");
        _animator->SetSpeed(-1.0f);
        _animator->SetTrigger("dance_01");
        Advance(c.seconds);
        EXPECT_NEAR(_arm->LocalPosition().x, c.x, 1e-3f);
    }
}

TEST_F(AnimatorTest, UnknownTriggerWarnsAndKeepsTheCurrentClip)
{
    LogCapture log;
    _animator->SetTrigger("dance_01");
    // No clip has this trigger. The call must only warn, and the wave started just before must
    // stay current.
    _animator->SetTrigger("dance_03");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dance_03"));
    EXPECT_EQ(_animator->CurrentClip(), &_wave);
}

TEST_F(AnimatorTest, MissingPathIsReportedAndTheRestAnimates)
{
    LogCapture log;
    AnimationClip clip;
    clip.SetName("broken");
    clip.SetTrigger("broken");
    clip.SetKeys({{"Body/Leg", 0.0f, Vector3{0, 0, 0}, {}, {}},
                  {"Body/Leg", 1.0f, Vector3{1, 0, 0}, {}, {}},
                  {"Body/Arm", 0.0f, Vector3{0, 0, 0}, {}, {}},
                  {"Body/Arm", 1.0f, Vector3{0, 8, 0}, {}, {}}});
    // Play takes a clip that is not in the animator's list. The missing child is reported at this
    // call, before any frame runs.
    _animator->Play(clip);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Body/Leg"));
    Advance(0.5f);
    // Halfway between 0 and 8, which shows that the bad path did not stop the keys for the arm.
    EXPECT_NEAR(_arm->LocalPosition().y, 4.0f, 1e-3f);
}

TEST_F(AnimatorTest, DefaultClipStartsWhenEnabled)
{
    auto& other = GameObject::Create("Other");
    // Builds Body under Other and Arm under Body, so the path Body/Arm of the shared hop clip fits
    // this second figure too.
    auto& arm = GameObject::Create("Arm", &GameObject::Create("Body", &other.GetTransform()).GetTransform());
    auto& animator = other.AddComponent<Animator>();
    EXPECT_EQ(animator.CurrentClip(), nullptr);
    // The animator is already enabled when added, so it is switched off first; enabling it again
    // is what starts the default clip.
    animator.SetEnabled(false);
    animator.SetDefaultClip(&_hop);
    animator.SetEnabled(true);
    Advance(0.25f);
    EXPECT_NEAR(arm.GetTransform().LocalPosition().y, 2.0f, 1e-3f);
}

// Reads content values and reports errors the way the content loader does.
class JsonReader : public FieldReader
{
public:
    // Joins the open segments into a path such as /rotate. With no segment open the path is empty
    // and the message starts with a colon.
    [[noreturn]] void Fail(const std::string& expected) override
    {
        std::string path;
        for (const auto& p : _path)
        {
            path += "/" + p;
        }
        throw std::runtime_error(path + ": expected " + expected);
    }
    void PushPath(const std::string& segment) override { _path.push_back(segment); }
    void PopPath() override { _path.pop_back(); }
    Object* ResolveReference(const nlohmann::json&, const std::type_info&) override { return nullptr; }
    Asset* ResolveAsset(const std::string&, const std::type_info&) override { return nullptr; }
    Template* ResolveTemplate(const std::string&) override { return nullptr; }

private:
    // Segments from the outermost to the innermost. An exception can leave some behind, so a
    // reader is not reused after a failure.
    std::vector<std::string> _path;
};

TEST(AnimationKeyCodec, ReadsKeysAndNamesWhatIsWrong)
{
    JsonReader reader;
    AnimationKey key;
    FieldCodec<AnimationKey>::Read(
        nlohmann::json::parse(
            R"({"path": "Body/Arm", "time": 0.5, "position": [1, 2], "rotation": 30, "scale": [2, 3]})"),
        key, reader);
    EXPECT_EQ(key.Path, "Body/Arm");
    EXPECT_FLOAT_EQ(key.Time, 0.5f);
    // The JSON gives two numbers: a missing third one becomes 0 in a position but 1 in a scale, so
    // that z is not flattened.
    EXPECT_EQ(key.Position, (Vector3{1, 2, 0}));
    EXPECT_EQ(key.Rotation, 30.0f);
    EXPECT_EQ(key.Scale, (Vector3{2, 3, 1}));

    struct BadCase
    {
        const char* json;
        const char* message;
    };
    // The first two entries fail as a whole, one for lacking a time and one for not being an
    // object. The others must name the field at fault: an unknown one, or one with a value of the
    // wrong type.
    const BadCase bad[] = {
        {R"({"path": "Arm"})", "an animation key"},
        {R"([0.5])", "an animation key"},
        {R"({"time": 0.5, "rotate": 30})", "/rotate: expected one of"},
        {R"({"time": 0.5, "position": "up"})", "/position: expected an array of 3 numbers"},
        {R"({"time": "soon"})", "/time: expected a number"},
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.json);
        JsonReader fresh;
        try
        {
            FieldCodec<AnimationKey>::Read(nlohmann::json::parse(c.json), key, fresh);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
