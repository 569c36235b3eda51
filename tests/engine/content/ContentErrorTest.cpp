/*
 * Feeds broken content to a ContentDatabase and checks that each failure is a ContentError with
 * the right file, the right path inside it and a useful expectation. A table holds the cases: the
 * files to write, the load to try and the error it must give. One parameterized test writes a
 * row's files into the scratch folder, catches the error of the load, and then looks for the same
 * message in the result of CheckAll. The tests after it look at CheckAll as a whole: the order of
 * its errors, the absence of repeats, and a missing build list or folder.
 */
#include "ContentFixture.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine
{
namespace
{

// What a broken case does with its content: load the main scene (the default), a template,
// an asset or the build list.
enum class Action
{
    Scene,
    Template,
    Asset,
    BuildList
};

// One row of the table, filled by position. File, JsonPath and Expected are all strings, so
// swapping two of them still compiles and only shows as a failing case. The last two fields have
// defaults, which lets a row that breaks the main scene stop after Expected.
struct BrokenCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* Name;
    // Maps a path relative to the content folder to the text of that file. An empty map stands for
    // a case where the file itself is missing, and the CheckAll half of the test is then skipped.
    std::map<std::string, std::string> Files;
    // Not always the file that was loaded: BrokenAssetNamesTheAssetFile loads the main scene, but
    // the error must name assets/S.asset.json, where the bad value is.
    std::string File;     // the file the error must name
    // Written as a JSON Pointer and compared in full. Indices count from 0, an empty string means
    // the document as a whole, and inside a key "~" becomes "~0" and "/" becomes "~1", so the key
    // "a/b~c" appears as "/a~1b~0c".
    std::string JsonPath; // and the path inside it
    // Searched for as a substring, so a row may stop in the middle of a longer message, as
    // UnknownField does after the first two field names.
    std::string Expected; // a part of what it says was expected
    Action Do = Action::Scene;
    // The path handed to the load. Action::BuildList takes no path and ignores it.
    std::string Target = "scenes/Main.scene.json";
};

// GoogleTest finds this by argument type and prints the name for a failing case in place of the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.Name;
}

// A scene with one object holding one component of the given body.
std::string OneComponent(const std::string& component)
{
    // Both the object and the component are first in their arrays, which is why the rows using
    // this expect paths that begin with "/objects/0/components/0".
    return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

// A template with a TestMover on its root and a bare child "Body". The override cases depend on
// this shape: "Body/Nose" must fail at the second step, and the root must have no TestSpawner. It
// has to stay above Cases, which copies its text during start-up, because globals of one file are
// initialized in the order they are defined.
const std::string Enemy = R"({"components": [{"type": "TestMover"}], "children": [{"name": "Body"}]})";

// An object with `levels` levels of children, the deepest holding `innermost`.
std::string NestedObjects(int levels, const std::string& innermost = R"({"name": "Leaf"})")
{
    // The text grows from the inside out, so the deepest object comes first and already counts as
    // one level.
    std::string text = innermost;
    // Starts at 1 because of that first level. With levels = 3 the leaf is wrapped as L1 and then
    // as L2, giving L2 > L1 > Leaf; with levels = 1 the innermost text comes back unchanged.
    for (int i = 1; i < levels; ++i)
    {
        text = R"({"name": "L)" + std::to_string(i) + R"(", "children": [)" + text + "]}";
    }
    // With 65 levels the leaf lies 64 "/children/0" steps below "/objects/0" and is the first
    // object past the limit of 64. Each level adds only an object and an array, about 131 nested
    // brackets in all, so the limit of 256 for plain JSON nesting is not what stops it.
    return text;
}

// Serves both sides of the depth cases. It writes the 20000 brackets of the input, and it spells
// out expected paths such as "/objects", eleven times "/0" and then "/...", because a path that
// deep is reported cut short.
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
    {
        text += piece;
    }
    return text;
}

// A chain of templates T0 .. T<count - 1>, each nesting the next; the last is a plain object.
std::map<std::string, std::string> TemplateChain(int count)
{
    std::map<std::string, std::string> files;
    // Stops one short of the end, since each template written here refers to the one after it. For
    // a count of 70 this writes T0 to T68, and T69 is left for the line after the loop.
    for (int i = 0; i + 1 < count; ++i)
    {
        files["templates/T" + std::to_string(i) + ".template.json"] =
            R"({"children": [{"template": "templates/T)" + std::to_string(i + 1) + R"(.template.json"}]})";
    }
    // The last template refers to nothing, so the chain ends and its length is the only thing
    // wrong with it. Loading T0 of 70 passes through T0 to T63, which makes 64 templates; the
    // reference inside T63 would open the 65th, so the error is expected there.
    files["templates/T" + std::to_string(count - 1) + ".template.json"] = R"({"name": "Last"})";
    return files;
}

// The numeric rows fail at different stages: 1e400 overflows a double and stops the parser, -1e39
// fits a double but not a float, and 4294967296 is 2^32, too big for an int. In
// TemplateTooDeepToGoHere neither part is too deep alone: the reference sits at level 30 and the
// template is 40 levels tall, which together reach level 69. The error then belongs to the place
// that nests the template, not to the template file.
const BrokenCase Cases[] = {
    {"NumberBeyondEveryRange",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestMover", "_speed": 1e400})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_speed",
     "number overflow parsing '1e400'"},
    {"NumberBeyondAFloat",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestMover", "_speed": -1e39})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_speed",
     "within the range of a float"},
    {"WholeNumberBeyondAnInt",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestMover", "_count": 4294967296})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_count",
     "a whole number from -2147483648 to 2147483647"},
    {"JsonNestedTooDeep",
     {{"scenes/Main.scene.json", R"({"objects": )" + Repeat("[", 20000) + Repeat("]", 20000) + "}"}},
     "scenes/Main.scene.json",
     "/objects" + Repeat("/0", 11) + "/...",
     "arrays and objects nested at most 256 deep"},
    {"ObjectsNestedTooDeep",
     {{"scenes/Main.scene.json", R"({"objects": [)" + NestedObjects(65) + "]}"}},
     "scenes/Main.scene.json",
     "/objects/0" + Repeat("/children/0", 64),
     "objects nested at most 64 deep"},
    {"TemplateTooDeepToGoHere",
     {{"templates/Tall.template.json", NestedObjects(40)},
      {"scenes/Main.scene.json",
       R"({"objects": [)" + NestedObjects(30, R"({"template": "templates/Tall.template.json"})") + "]}"}},
     "scenes/Main.scene.json",
     "/objects/0" + Repeat("/children/0", 29) + "/template",
     "'templates/Tall.template.json' is too deep to go here"},
    {"TemplatesNestedTooDeep", TemplateChain(70), "templates/T63.template.json", "/children/0/template",
     "templates nested at most 64 deep; 'templates/T0.template.json' nests more", Action::Template,
     "templates/T0.template.json"},
    {"UnknownComponentType",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "Nope"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/type",
     "'Nope' is not registered"},
    {"AssetTypeAsComponent",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestSettings"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/type",
     "is a data asset type"},
    {"TransformAsComponent",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestPanelTransform"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/type",
     "set the transform with \"transform\""},
    {"ComponentWithoutType",
     {{"scenes/Main.scene.json", OneComponent(R"({"_speed": 1})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0",
     "a component with a \"type\""},
    {"UnknownField",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestMover", "_sped": 1})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_sped",
     "a field of TestMover (its fields: _speed, _count"},
    {"WrongKindOfValue",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A"}, {"name": "B"},
        {"name": "C", "components": [{"type": "TestMover", "_speed": "fast"}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/2/components/0/_speed",
     "a number"},
    {"WrongKindInAList",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "id": "a",
        "components": [{"type": "TestSpawner", "_points": [{"ref": "a"}, 3]}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_points/1",
     "a reference {\"ref\": \"id\"}"},
    {"UnknownEnumName",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestMover", "_mode": "Fly"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_mode",
     "one of: Idle, Run"},
    {"BadTransformValue",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "transform": {"position": [1, "x"]}}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/transform/position",
     "an array of 3 numbers"},
    {"UnknownTransformType",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "transform": {"type": "TestMover"}}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/transform/type",
     "a registered transform type"},
    {"UnknownObjectKey",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "colour": "red"}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/colour",
     "one of the keys of an object: name, id, active"},
    {"UnknownSceneKey",
     {{"scenes/Main.scene.json", R"({"objects": [], "camera": {}})"}},
     "scenes/Main.scene.json",
     "/camera",
     "one of the keys of a scene: objects"},
    {"SceneIsNotAnObject", {{"scenes/Main.scene.json", "[]"}}, "scenes/Main.scene.json", "", "a scene"},
    {"MissingSceneFile", {}, "scenes/Main.scene.json", "", "'scenes/Main.scene.json' is not in the content folder"},
    {"BadJson",
     {{"scenes/Main.scene.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}},
     "scenes/Main.scene.json",
     "",
     "valid JSON (parse error at line 2"},
    {"KeyGivenTwice",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A"}, {"name": "B", "name": "C"}]})"}},
     "scenes/Main.scene.json",
     "/objects/1/name",
     "\"name\" is given twice"},
    {"KeyGivenTwiceUnderAKeyWithPointerCharacters",
     {{"scenes/Main.scene.json", R"({"a/b~c": {"x": 1, "x": 2}})"}},
     "scenes/Main.scene.json",
     "/a~1b~0c/x",
     "\"x\" is given twice"},
    {"IdGivenTwice",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})"}},
     "scenes/Main.scene.json",
     "/objects/1/id",
     "'x' is already declared"},
    {"DanglingReference",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestMover", "_target": {"ref": "ghost"}})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_target/ref",
     "nothing has the id 'ghost'"},
    {"ReferenceToAMissingChild",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "id": "a",
        "components": [{"type": "TestMover", "_target": {"ref": "a", "path": "Arm/Hand"}}], "children": [{"name": "Arm"}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_target/path",
     "'Arm' has no child 'Hand'"},
    {"ReferenceToAnObjectWithoutThatComponent",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "id": "a"},
        {"name": "B", "components": [{"type": "TestMover", "_partner": {"ref": "a"}}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/1/components/0/_partner",
     "a reference to a TestMover; 'a' has no component of exactly that type"},
    {"ReferenceToAComponentOfAnotherType",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "components": [{"type": "TestSpawner", "id": "s"}]},
        {"name": "B", "components": [{"type": "TestMover", "_partner": {"ref": "s"}}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/1/components/0/_partner",
     "of type TestMover; 's' is a TestSpawner"},
    {"MissingAssetFile",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestSpawner", "_settings": "assets/Missing.asset.json"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_settings",
     "'assets/Missing.asset.json' is not in the content folder"},
    {"AssetOfTheWrongType",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestSpawner", "_settings": "assets/Other.asset.json"})")},
      {"assets/Other.asset.json", R"({"type": "TestOther"})"}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_settings",
     "an asset path of type TestSettings; 'assets/Other.asset.json' holds a TestOther"},
    {"AssetPathOfAnotherKind",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestSpawner", "_settings": "templates/E.template.json"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_settings",
     "the path of a *.asset.json file"},
    {"PathLeavingTheContentFolder",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestSpawner", "_settings": "../x.asset.json"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_settings",
     "inside it; '../x.asset.json' is not one"},
    {"BrokenAssetNamesTheAssetFile",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestSpawner", "_settings": "assets/S.asset.json"})")},
      {"assets/S.asset.json", R"({"type": "TestSettings", "Value": 1.5})"}},
     "assets/S.asset.json",
     "/Value",
     "a whole number"},
    {"UnknownAssetType",
     {{"assets/S.asset.json", R"({"type": "TestMover"})"}},
     "assets/S.asset.json",
     "/type",
     "'TestMover' is not a data asset type",
     Action::Asset,
     "assets/S.asset.json"},
    {"ObjectReferenceInAnAsset",
     {{"assets/S.asset.json", R"({"type": "TestSettings", "Next": {"ref": "x"}})"}},
     "assets/S.asset.json",
     "/Next",
     "an asset path",
     Action::Asset,
     "assets/S.asset.json"},
    {"MissingPictureFile",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestMover", "_picture": "sprites/none.png"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_picture",
     "a PNG or JPEG picture at 'sprites/none.png' under the content folder; there is no such file"},
    {"PictureOutsideTheContentFolder",
     {{"scenes/Main.scene.json", OneComponent(R"({"type": "TestMover", "_picture": "../shot.png"})")}},
     "scenes/Main.scene.json",
     "/objects/0/components/0/_picture",
     "inside it; '../shot.png' is not one"},
    {"MissingPictureInAnOverride",
     {{"templates/E.template.json", Enemy},
      {"scenes/Main.scene.json", R"({"objects": [{"template": "templates/E.template.json",
        "overrides": [{"component": "TestMover", "fields": {"_picture": "gone.png"}}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/overrides/0/fields/_picture",
     "there is no such file"},
    {"UnmetAssetRequirement",
     {{"assets/L.asset.json", R"({"type": "TestLevels", "Levels": []})"}},
     "assets/L.asset.json",
     "/Levels",
     "at least one level template",
     Action::Asset,
     "assets/L.asset.json"},
    {"UnmetAssetRequirementOfAnAbsentField",
     {{"assets/L.asset.json", R"({"type": "TestLevels"})"}},
     "assets/L.asset.json",
     "/Levels",
     "at least one level template",
     Action::Asset,
     "assets/L.asset.json"},
    {"MissingNestedTemplate",
     {{"scenes/Main.scene.json", R"({"objects": [{"template": "templates/None.template.json"}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/template",
     "'templates/None.template.json' is not in the content folder"},
    {"OverridesWithoutTemplate",
     {{"scenes/Main.scene.json", R"({"objects": [{"name": "A", "overrides": []}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/overrides",
     "\"overrides\" only beside \"template\""},
    {"OverridePathNotInTheTemplate",
     {{"templates/E.template.json", Enemy},
      {"scenes/Main.scene.json", R"({"objects": [{"template": "templates/E.template.json",
        "overrides": [{"path": "Body/Nose", "active": false}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/overrides/0/path",
     "'Body' has no child 'Nose'"},
    {"OverrideOfAComponentTheObjectLacks",
     {{"templates/E.template.json", Enemy},
      {"scenes/Main.scene.json", R"({"objects": [{"template": "templates/E.template.json",
        "overrides": [{"component": "TestSpawner", "fields": {}}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/overrides/0/component",
     "it has no TestSpawner"},
    {"OverrideFieldOfTheWrongKind",
     {{"templates/E.template.json", Enemy},
      {"scenes/Main.scene.json", R"({"objects": [{"template": "templates/E.template.json",
        "overrides": [{"component": "TestMover", "fields": {"_flag": 1}}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/overrides/0/fields/_flag",
     "true or false"},
    {"OverrideFieldsWithoutComponent",
     {{"templates/E.template.json", Enemy},
      {"scenes/Main.scene.json", R"({"objects": [{"template": "templates/E.template.json",
        "overrides": [{"path": "Body", "fields": {"_flag": true}}]}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/overrides/0/fields",
     "a \"component\" beside it"},
    {"TransformTypeOnANestedTemplate",
     {{"templates/E.template.json", Enemy},
      {"scenes/Main.scene.json", R"({"objects": [{"template": "templates/E.template.json",
        "transform": {"type": "TestPanelTransform"}}]})"}},
     "scenes/Main.scene.json",
     "/objects/0/transform/type",
     "keeps its template's transform type"},
    {"TemplateNestingCycle",
     {{"templates/A.template.json", R"({"children": [{"template": "templates/B.template.json"}]})"},
      {"templates/B.template.json", R"({"children": [{"name": "X"}, {"template": "templates/A.template.json"}]})"}},
     "templates/B.template.json",
     "/children/1/template",
     "templates/A.template.json -> templates/B.template.json -> templates/A.template.json",
     Action::Template,
     "templates/A.template.json"},
    {"TemplateNestingItself",
     {{"templates/A.template.json", R"({"template": "templates/A.template.json"})"}},
     "templates/A.template.json",
     "/template",
     "does not contain itself",
     Action::Template,
     "templates/A.template.json"},
    {"BuildIndexMissing", {}, "build.json", "", "'build.json' is not in the content folder", Action::BuildList},
    {"BuildIndexEmpty",
     {{"build.json", R"({"scenes": []})"}},
     "build.json",
     "",
     "a non-empty \"scenes\" array",
     Action::BuildList},
    {"BuildIndexEntryNotAString",
     {{"build.json", R"({"scenes": [3]})"}},
     "build.json",
     "/scenes/0",
     "a string",
     Action::BuildList},
    {"BuildIndexMissingScene",
     {{"build.json", R"({"scenes": ["scenes/Main.scene.json", "scenes/Gone.scene.json"]})"},
      {"scenes/Main.scene.json", R"({"objects": []})"}},
     "build.json",
     "/scenes/1",
     "'scenes/Gone.scene.json' is not in the content folder",
     Action::BuildList},
    {"BuildIndexNotASceneFile",
     {{"build.json", R"({"scenes": ["templates/E.template.json"]})"}, {"templates/E.template.json", Enemy}},
     "build.json",
     "/scenes/0",
     "the path of a *.scene.json file",
     Action::BuildList},
    {"BuildIndexSceneNamedTwice",
     {{"build.json", R"({"scenes": ["scenes/Main.scene.json", "levels/Main.scene.json"]})"},
      {"scenes/Main.scene.json", R"({"objects": []})"},
      {"levels/Main.scene.json", R"({"objects": []})"}},
     "build.json",
     "/scenes/1",
     "'Main' is already build index 0",
     Action::BuildList},
};

// The fixture base brings the scratch folder and the registered test types; the parameter
// interface brings GetParam with the current row.
class BrokenContentTest : public ContentFixture, public ::testing::WithParamInterface<BrokenCase>
{
protected:
    // Runs the one load the row asks for and drops its result, since only the exception matters. A
    // load that succeeds returns normally, which Thrown then reports as a failure.
    void Load(ContentDatabase& db, const BrokenCase& c)
    {
        // There is no default branch, so a compiler that checks switches over enums can point at
        // an Action that was added without a load of its own.
        switch (c.Do)
        {
            case Action::Scene:
            {
                // The false marks a scene that is not running. BuildScene refuses a running one
                // with std::logic_error, and that would come before the content error this case
                // looks for. The braces around the case are needed because a switch may not jump
                // past the initialization of a local variable.
                Scene scene("Main", 0, false);
                db.BuildScene(c.Target, scene);
                return;
            }
            case Action::Template:
                db.LoadTemplate(c.Target);
                return;
            case Action::Asset:
                db.LoadAsset(c.Target);
                return;
            case Action::BuildList:
                db.BuildList();
                return;
        }
    }
};

// Takes each row through two routes, a direct load and a check of the whole folder, and demands
// the same message from both.
TEST_P(BrokenContentTest, FailsNamingFilePathAndExpectation)
{
    const BrokenCase& c = GetParam();
    WriteAll(c.Files);
    ContentDatabase db(Root());
    // If nothing is thrown, Thrown records a failure and returns an error with empty fields, so
    // the checks below still run and fail without crashing.
    ContentError e = Thrown([&] { Load(db, c); });
    // File and path must match exactly, while the expectation only has to contain the row's text.
    // Each check prints the whole message, because the row's name alone does not show what the
    // loader said.
    EXPECT_EQ(e.File(), c.File) << e.what();
    EXPECT_EQ(e.JsonPath(), c.JsonPath) << e.what();
    EXPECT_NE(e.Expected().find(c.Expected), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.File), std::string::npos) << "the message names the file";

    // The whole-folder check reports the same problem (when the broken file exists at all).
    if (c.Files.empty())
    {
        return;
    }
    // Called on the same database whose load has just failed, so a failed load must leave it able
    // to check the folder.
    std::vector<ContentError> all = db.CheckAll();
    // Looks for one match and not for a list of exactly one, since most rows write no build.json
    // and CheckAll reports that as well. The whole message is compared, including the chain in
    // TemplateNestingCycle, which starts at A; CheckAll must therefore come to A before B, or its
    // text would begin with the other template.
    EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                            [&](const ContentError& found) { return std::string(found.what()) == e.what(); }))
        << "CheckAll did not report: " << e.what();
}

// The generator receives GoogleTest's wrapper around the row, hence param.param. UnknownField, for
// example, ends up as Cases/BrokenContentTest.FailsNamingFilePathAndExpectation/UnknownField.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.Name); });

class CheckAllTest : public ContentFixture
{
};

// Three files are broken in different ways, and the good asset and the picture must add nothing.
// The errors follow the sorted paths: assets/notes.json comes first, then scene A, which leads
// into the broken template, then scene B. When the walk gets to templates/T.template.json itself,
// its error has already been reported.
TEST_F(CheckAllTest, ReportsEveryBrokenFileOnceInFileOrder)
{
    WriteAll({
        {"build.json", R"({"scenes": ["scenes/A.scene.json", "scenes/B.scene.json"]})"},
        {"scenes/A.scene.json", R"({"objects": [{"template": "templates/T.template.json"}]})"},
        {"scenes/B.scene.json", R"({"objects": [{"name": "B", "components": [{"type": "Nope"}]}]})"},
        {"templates/T.template.json", R"({"components": [{"type": "TestMover", "_speed": true}]})"},
        {"assets/Good.asset.json", R"({"type": "TestSettings", "Value": 2})"},
        {"assets/notes.json", R"({})"},
        {"sprites/letter.png", "not json, not checked"},
    });
    ContentDatabase db(Root());
    std::vector<ContentError> errors = db.CheckAll();
    std::vector<std::string> files;
    for (const ContentError& e : errors)
    {
        // Only the file names are gathered, so that a single comparison covers the number of
        // errors, their order and the absence of repeats.
        files.push_back(e.File());
    }
    // The template's error is found through scene A first and not repeated for the template file.
    EXPECT_EQ(files,
              (std::vector<std::string>{"assets/notes.json", "templates/T.template.json", "scenes/B.scene.json"}));
    // Stops the test when the count is wrong, since the lines below index into the vector.
    ASSERT_EQ(errors.size(), 3u);
    // The path starts at the root of the template file. It does not lead through the object in
    // scene A that nests the template.
    EXPECT_EQ(errors[1].JsonPath(), "/components/0/_speed");
    // notes.json is valid JSON, but its name fits none of the accepted kinds, so the message has
    // to list the names that would.
    EXPECT_NE(errors[0].Expected().find("*.scene.json, *.template.json, *.asset.json or build.json"),
              std::string::npos);
}

// The scene is valid and nothing else is in the folder, so the missing build.json must be the one
// and only error.
TEST_F(CheckAllTest, FolderWithoutABuildIndexIsReported)
{
    WriteAll({{"scenes/A.scene.json", R"({"objects": []})"}});
    ContentDatabase db(Root());
    std::vector<ContentError> errors = db.CheckAll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].File(), "build.json");
}

TEST_F(CheckAllTest, MissingFolderIsOneError)
{
    // This folder is never created. Constructing the database must not throw for it; the problem
    // has to come out of CheckAll.
    ContentDatabase db(Root() / "nowhere");
    std::vector<ContentError> errors = db.CheckAll();
    // One error for the folder is enough: a missing build.json must not be reported on top of it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Expected(), "a content folder");
}

} // namespace
} // namespace engine
