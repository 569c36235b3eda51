/*
 * Checks that the 2D physics components can be found by name in the type registry and that their
 * fields take JSON values correctly. The tests call RegisterPhysics2DTypes before any lookup, then
 * mostly go through Read, which finds a type and a field by name and passes one value to it. A
 * refused value comes back as an exception. Accepted values are followed from a template into its
 * instantiated copy and on into the simulated body. The last test takes the longer way through a
 * content file, where the refusal must also say where the bad value stands.
 */
#include "PhysicsFixture.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/RegisterPhysics2DTypes.h"
#include "tests/support/ScratchFolder.h"

#include <stdexcept>

namespace engine::test
{
namespace
{

/// Reads plain values only; a failure throws with what was expected.
class PlainReader : public FieldReader
{
public:
    // Throwing is how a refusal becomes visible here: the tests tell a refused value from an
    // accepted one by this std::runtime_error alone.
    [[noreturn]] void Fail(const std::string& expected) override { throw std::runtime_error(expected); }
    void PushPath(const std::string&) override {}
    void PopPath() override {}
    Object* ResolveReference(const nlohmann::json&, const std::type_info&) override { return nullptr; }
    Asset* ResolveAsset(const std::string&, const std::type_info&) override { return nullptr; }
    Template* ResolveTemplate(const std::string&) override { return nullptr; }
};

// The ASSERT macros return from this function only. After a missing type or field the failure is
// recorded, but the calling test runs on.
void Read(Object& target, const char* type, const char* field, const nlohmann::json& value)
{
    const TypeInfo* info = TypeRegistry::Find(type);
    ASSERT_NE(info, nullptr) << type;
    const FieldInfo* fieldInfo = info->FindField(field);
    ASSERT_NE(fieldInfo, nullptr) << type << "." << field;
    PlainReader reader;
    fieldInfo->Read(target, value, reader);
}

TEST(Physics2DRegistration, RegistersEveryComponentWithItsFields)
{
    RegisterPhysics2DTypes();
    // The check goes one way: a listed field that is missing fails the test, while a registered
    // field that is not listed goes unnoticed.
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"Rigidbody2D", {"simulated", "bodyType", "gravityScale"}},
        {"BoxCollider2D",
         {"isTrigger", "offset", "density", "friction", "bounciness", "categoryBits", "maskBits", "groupIndex",
          "size"}},
        {"CircleCollider2D", {"isTrigger", "radius"}},
        {"PolygonCollider2D", {"isTrigger", "points"}},
        {"HingeJoint2D", {"connectedBody", "anchor", "enableCollision", "useLimits", "lowerAngle", "upperAngle"}},
    };
    for (const auto& [type, fields] : expected)
    {
        const TypeInfo* info = TypeRegistry::Find(type);
        ASSERT_NE(info, nullptr) << type;
        EXPECT_TRUE(info->IsComponent) << type;
        EXPECT_TRUE(static_cast<bool>(info->Create)) << type;
        for (const char* field : fields)
        {
            EXPECT_NE(info->FindField(field), nullptr) << type << "." << field;
        }
    }
}

TEST_F(PhysicsFixture, ContentValuesReachTheBodyAndCopiesKeepThem)
{
    RegisterPhysics2DTypes();
    Template letterTemplate("Letter");
    GameObject& original = letterTemplate.Store().CreateGameObject("Letter");
    auto& body = original.AddComponent<Rigidbody2D>();
    auto& box = original.AddComponent<BoxCollider2D>();
    Read(body, "Rigidbody2D", "bodyType", "Kinematic");
    Read(body, "Rigidbody2D", "simulated", false);
    Read(body, "Rigidbody2D", "gravityScale", -1.0);
    Read(box, "BoxCollider2D", "size", nlohmann::json::array({2.0, 0.5}));
    Read(box, "BoxCollider2D", "density", 3.0);
    Read(box, "BoxCollider2D", "categoryBits", 4);
    // 65533 is 0xFFFD, which needs the full unsigned 16 bits; held as a signed 16-bit number it
    // would read back as -3.
    Read(box, "BoxCollider2D", "maskBits", 65533);
    Read(box, "BoxCollider2D", "groupIndex", -32768);
    // The refused name must also leave the body type alone: the copy below is still expected to be
    // Kinematic.
    EXPECT_THROW(Read(body, "Rigidbody2D", "bodyType", "Floating"), std::runtime_error);

    GameObject& copy = Instantiate(letterTemplate, {nullptr, Vector3{0.0f, 5.0f}, std::nullopt});
    auto& copyBody = *copy.GetComponent<Rigidbody2D>();
    EXPECT_EQ(copyBody.BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(copyBody.Simulated());
    EXPECT_FLOAT_EQ(copyBody.GravityScale(), -1.0f);
    EXPECT_EQ(copy.GetComponent<BoxCollider2D>()->Size(), (Vector2{2.0f, 0.5f}));
    EXPECT_EQ(copy.GetComponent<BoxCollider2D>()->CategoryBits(), 4);
    EXPECT_EQ(copy.GetComponent<BoxCollider2D>()->MaskBits(), 65533);
    EXPECT_EQ(copy.GetComponent<BoxCollider2D>()->GroupIndex(), -32768);

    // Held until simulated, then rising as a dynamic body of mass 2 x 0.5 x 3.
    StepWorld(10);
    EXPECT_FLOAT_EQ(Y(copy), 5.0f);
    // A kinematic body is not moved by gravity, so the switch to dynamic is needed before the
    // scale of -1 can lift the copy above 5.
    copyBody.SetBodyType(RigidbodyType2D::Dynamic);
    copyBody.SetSimulated(true);
    EXPECT_NEAR(copyBody.Mass(), 3.0f, 1e-5f);
    StepWorld(10);
    EXPECT_GT(Y(copy), 5.0f);
}

// Filter values that do not fit their 16 bits are refused, not cut to other bits.
TEST(Physics2DRegistration, FilterFieldsRefuseValuesOutsideTheirBits)
{
    RegisterPhysics2DTypes();
    Template holder("Holder");
    auto& box = holder.Store().CreateGameObject("Box").AddComponent<BoxCollider2D>();
    // Most numbers here would turn into valid ones if cut to 16 bits: 65536 to 0, -1 to 65535,
    // 32768 to -32768. The last value is the largest unsigned 64-bit number, which would become -1
    // on its way through a signed type.
    const std::vector<std::pair<const char*, nlohmann::json>> refused = {
        {"categoryBits", 65536}, {"categoryBits", -1}, {"maskBits", 1.5},
        {"maskBits", "all"},     {"maskBits", 1e30},   {"groupIndex", 32768},
        {"groupIndex", -32769},  {"groupIndex", true}, {"categoryBits", nlohmann::json(18446744073709551615ull)},
    };
    for (const auto& [field, value] : refused)
    {
        EXPECT_THROW(Read(box, "BoxCollider2D", field, value), std::runtime_error) << field << " " << value;
    }
    // The box still has the values it started with, so a refused value is not stored before the
    // error is raised.
    EXPECT_EQ(box.CategoryBits(), 0x0001);
    EXPECT_EQ(box.MaskBits(), 0xFFFF);
    EXPECT_EQ(box.GroupIndex(), 0);
}

TEST(Physics2DRegistration, BadFilterInContentNamesFileAndField)
{
    RegisterPhysics2DTypes();
    testing_support::ScratchFolder folder;
    folder.Write("scenes/Main.scene.json", R"({"objects": [{"name": "Water", "components": [
        {"type": "BoxCollider2D", "size": [4, 1], "maskBits": 65536}]}]})");
    ContentDatabase db(folder.Path());
    Scene scene("Main", 0, false);
    try
    {
        db.BuildScene("scenes/Main.scene.json", scene);
        ADD_FAILURE() << "a mask of 17 bits was taken";
    }
    catch (const ContentError& e)
    {
        EXPECT_EQ(e.File(), "scenes/Main.scene.json") << e.what();
        // The path counts from zero: the first object, its first component, then the field.
        EXPECT_EQ(e.JsonPath(), "/objects/0/components/0/maskBits") << e.what();
        EXPECT_NE(e.Expected().find("0 to 65535"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace engine::test
