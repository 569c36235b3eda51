// Loading a game-sized scene from disk: ~200 objects with components, a nested template used
// ten times with overrides, references inside the file and shared data assets. The goal for
// the game's largest scene is under 5 ms per load.
#include "app/ScratchFolder.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
using namespace engine;

// The shared data asset: all sixty platforms name the same file in _settings.
class BenchSettings : public Asset
{
public:
    int Level = 0;
    float Gravity = 0.0f;
    static void Describe(TypeBuilder<BenchSettings>& type)
    {
        // The quoted names are the keys used in the JSON written below, so a renamed field must
        // change in both places.
        type.Field("Level", &BenchSettings::Level).Field("Gravity", &BenchSettings::Gravity);
    }
};

// Carries one field of each common kind (float, integer, vector, colour, string, object
// reference), so a load exercises each conversion.
class BenchBody : public Component
{
public:
    float _mass = 1.0f;
    int _layer = 0;
    Vector2 _offset;
    Color _tint;
    std::string _tag;
    Ref<GameObject> _target;
    static void Describe(TypeBuilder<BenchBody>& type)
    {
        type.Field("_mass", &BenchBody::_mass)
            .Field("_layer", &BenchBody::_layer)
            .Field("_offset", &BenchBody::_offset)
            .Field("_tint", &BenchBody::_tint)
            .Field("_tag", &BenchBody::_tag)
            .Field("_target", &BenchBody::_target);
    }
};

// Covers the references that leave the object: an asset, a template and a list of transforms.
class BenchUser : public Component
{
public:
    Ref<BenchSettings> _settings;
    Ref<Template> _prefab;
    std::vector<Ref<Transform>> _points;
    static void Describe(TypeBuilder<BenchUser>& type)
    {
        type.Field("_settings", &BenchUser::_settings)
            .Field("_prefab", &BenchUser::_prefab)
            .Field("_points", &BenchUser::_points);
    }
};

// The index only varies the values: i = 9 gives mass 3, layer 1, offset (1, -0.5) and tag part9.
// The target is an id, written as a ref object for the loader to resolve.
nlohmann::json Body(int i, const std::string& target)
{
    return {{"type", "BenchBody"},
            {"_mass", 1.0 + i % 7},
            {"_layer", i % 4},
            {"_offset", {0.25 * (i % 5), -0.5}},
            {"_tint", "#33aa55ff"},
            {"_tag", "part" + std::to_string(i)},
            {"_target", {{"ref", target}}}};
}

// Writes the content folder once and returns the number of objects its scene holds.
struct BenchContent
{
    // Initialised before the constructor body runs, so Write already has its folder there.
    app::ScratchFolder Root{"typedrop-content-bench"};
    // Counted by hand beside each group below; RunLoads compares it with the built scene, so a
    // change to the content must change the count too.
    int Objects = 0;

    BenchContent()
    {
        RegisterCoreTypes();
        // These names must equal the "type" entries in the files written below.
        RegisterType<BenchSettings>("BenchSettings");
        RegisterType<BenchBody>("BenchBody");
        RegisterType<BenchUser>("BenchUser");
        Write("assets/Settings.asset.json", {{"type", "BenchSettings"}, {"Level", 3}, {"Gravity", -9.8}});

        // A ragdoll of ten parts, each part aiming at the hips.
        nlohmann::json parts = nlohmann::json::array();
        for (int i = 0; i < 9; ++i)
        {
            parts.push_back({{"name", "Part" + std::to_string(i)},
                             {"transform", {{"position", {0.1 * i, 0.3 * i}}, {"rotation", 5 * i}}},
                             {"components", {Body(i, "hips")}}});
        }
        // The root owns the id that its own body and the nine parts name as target.
        Write("templates/Ragdoll.template.json",
              {{"id", "hips"}, {"components", {Body(0, "hips")}}, {"children", parts}});

        nlohmann::json objects = nlohmann::json::array();
        for (int i = 0; i < 10; ++i)
        {
            // Part3's mass of 4 in the template (1 + 3 % 7) becomes 9, and Part5 is inactive in
            // the odd-numbered ragdolls. Inactive parts still count as objects.
            objects.push_back({{"template", "templates/Ragdoll.template.json"},
                               {"name", "Ragdoll" + std::to_string(i)},
                               {"transform", {{"position", {2.0 * i, 4}}}},
                               {"overrides",
                                {{{"path", "Part3"}, {"component", "BenchBody"}, {"fields", {{"_mass", 9}}}},
                                 {{"path", "Part5"}, {"active", i % 2 == 0}}}}});
            // The root and its nine parts.
            Objects += 10;
        }
        nlohmann::json platforms = nlohmann::json::array();
        for (int i = 0; i < 60; ++i)
        {
            // Each platform aims at the next one, so nearly all of these references point forward
            // in the file; the modulo makes platform59 aim at platform0.
            platforms.push_back(
                {{"name", "Platform" + std::to_string(i)},
                 {"id", "platform" + std::to_string(i)},
                 {"transform", {{"position", {i * 0.7, i % 9}}, {"rotation", i % 30}, {"scale", {3, 0.5}}}},
                 {"components",
                  {Body(i, "platform" + std::to_string((i + 1) % 60)),
                   {{"type", "BenchUser"},
                    {"_settings", "assets/Settings.asset.json"},
                    {"_prefab", "templates/Ragdoll.template.json"},
                    {"_points", {{{"ref", "platform0"}}, {{"ref", "platform1"}}}}}}}});
        }
        objects.push_back({{"name", "Level"}, {"children", platforms}});
        // The Level object and its 60 platforms.
        Objects += 61;
        nlohmann::json keys = nlohmann::json::array();
        for (int i = 0; i < 4; ++i)
        {
            nlohmann::json row = nlohmann::json::array();
            for (int k = 0; k < 8; ++k)
            {
                // Row 2, column 3 gives Key19 at (180, 160). Its body is built from the column
                // alone, so the tag is part3, and it aims at the keyboard root two levels up.
                row.push_back({{"name", "Key" + std::to_string(i * 8 + k)},
                               {"transform", {{"position", {k * 60, i * 80}}}},
                               {"components", {Body(k, "keyboard")}},
                               {"children", {{{"name", "Label"}}}}});
            }
            keys.push_back({{"name", "Row" + std::to_string(i)}, {"children", row}});
        }
        objects.push_back({{"name", "Keyboard"}, {"id", "keyboard"}, {"children", keys}});
        // The root, four rows, and 32 keys with a label each make 69; with 100 ragdoll objects and
        // 61 for the level the scene holds 230.
        Objects += 1 + 4 + 32 * 2;
        Write("scenes/Game.scene.json", {{"objects", objects}});
    }
    void Write(const std::string& path, const nlohmann::json& doc) const { Root.Write(path, doc.dump(2)); }
};

// The first call registers the types and writes the files; later calls share that folder.
BenchContent& Content()
{
    static BenchContent content;
    return content;
}

ContentDatabase& Cached()
{
    // Calling Content() here makes sure the files exist before the database opens the folder, and
    // that the folder object is destroyed after the database.
    static ContentDatabase db(Content().Root.Path());
    return db;
}

// The caller owns the scene and must keep db alive for as long as the scene is in use.
std::unique_ptr<Scene> BuildGame(ContentDatabase& db)
{
    auto scene = std::make_unique<Scene>("Game", 2, false);
    db.BuildScene("scenes/Game.scene.json", *scene);
    return scene;
}

// Builds the scene once per iteration; releasing what was built is not part of a load.
template <class MakeDatabase> void RunLoads(benchmark::State& state, MakeDatabase makeDatabase)
{
    // Fetched before the loop, so that writing the files is never timed.
    BenchContent& content = Content();
    for (auto _ : state)
    {
        // Making the database is part of the timed load; a null result selects the shared cached
        // one.
        std::unique_ptr<ContentDatabase> fresh = makeDatabase();
        ContentDatabase& db = fresh ? *fresh : Cached();
        std::unique_ptr<Scene> scene = BuildGame(db);
        state.PauseTiming();
        // Reports an error for a scene with missing or extra objects, so a faulty load cannot pass
        // as a fast one.
        if (static_cast<int>(scene->ObjectCount()) != content.Objects)
        {
            state.SkipWithError("the scene does not hold the expected objects");
        }
        // The scene goes first, so its references to the template and settings do not outlast the
        // database that loaded them.
        scene.reset();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = content.Objects;
}

// Everything from the files: read, parse, load the template and the asset, build the scene.
void BM_LoadSceneFromDisk(benchmark::State& state)
{
    // A new database for each iteration starts with nothing loaded, though the operating system
    // may still serve the files from memory.
    RunLoads(state, [] { return std::make_unique<ContentDatabase>(Content().Root.Path()); });
}

// A reload during play: files, template and asset are cached; only the objects are built.
void BM_RebuildCachedScene(benchmark::State& state)
{
    // Fills the cache before timing starts; the scene itself is dropped at once. Without this the
    // first iteration would include reading the files.
    BuildGame(Cached());
    RunLoads(state, [] { return std::unique_ptr<ContentDatabase>(); });
}

BENCHMARK(BM_LoadSceneFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildCachedScene)->Unit(benchmark::kMillisecond);
} // namespace
