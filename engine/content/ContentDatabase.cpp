/*
 * Turns the JSON files under one root into shared assets and templates, filled scenes and the
 * build list. A request goes through Resolve for a normal path of the right kind, then Document
 * for the parsed file, then a ContentReader, joined by a HierarchyBuilder where game objects are
 * made. Reading can call back into AssetFor and TemplateFor, so loads nest; assets and templates
 * enter their maps before they are read, which lets references that go round end at the same
 * object. CheckAll sends the files through these same paths in a scratch database and gathers the
 * errors.
 */
#include "engine/content/ContentDatabase.h"

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentReader.h"
#include "engine/content/HierarchyBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

namespace engine
{
namespace
{
// "type" names the asset's class and is not one of its fields, so ReadFields is told about it.
constexpr std::array<std::string_view, 1> TypeKey = {"type"};
constexpr std::array<std::string_view, 1> SceneKeys = {"objects"};
constexpr std::array<std::string_view, 1> BuildKeys = {"scenes"};

struct MainContent : ContextState
{
    ContentDatabase* Database = nullptr;
};

// Returns a reference to the pointer itself, so SetMain can assign through it and Main can read
// it.
ContentDatabase*& MainDatabase()
{
    return RuntimeContext::Current().State<MainContent>().Database;
}

/// Reports a failure at the referrer's current path, or for the file itself without one.
[[noreturn]] void FailFor(ContentReader* referrer, const std::string& file, const std::string& expected)
{
    // With a referrer, the error points at the file that holds the bad path, which is the one to
    // edit.
    if (referrer != nullptr)
    {
        referrer->Fail(expected);
    }
    throw ContentError(file, "", expected);
}
} // namespace

ContentDatabase::ContentDatabase(std::filesystem::path root, ContentMode mode) : _root(std::move(root)), _mode(mode) {}

ContentDatabase::~ContentDatabase()
{
    // A run that still names this database as its main one must not reach it once it is gone.
    for (RuntimeContext* context = &RuntimeContext::Current(); context != nullptr; context = context->Outer())
    {
        // Find gives null for a context that holds no such state, and a context naming another
        // database is left alone.
        if (MainContent* main = context->Find<MainContent>(); main != nullptr && main->Database == this)
        {
            main->Database = nullptr;
        }
    }
    _templates.clear();
    if (_mode == ContentMode::Play)
    {
        // All OnDisable calls finish before any asset is destroyed, so one asset can still reach
        // another. If A refers to B, B finished loading first and stands earlier in _assetOrder;
        // going backwards disables A while B is still enabled.
        for (auto it = _assetOrder.rbegin(); it != _assetOrder.rend(); ++it)
        {
            (*it)->OnDisable();
        }
    }
    _assets.clear();
}

void ContentDatabase::SetMain(ContentDatabase* database)
{
    MainDatabase() = database;
}

ContentDatabase& ContentDatabase::Main()
{
    if (MainDatabase() == nullptr)
    {
        throw std::logic_error("ContentDatabase::Main: no content database is set (the app sets one at start-up)");
    }
    return *MainDatabase();
}

// The result is the key used in the document, asset and template maps, so the private loaders
// expect a path that is already normal. Both checks look only at the path's text; whether the file
// exists is found out later, in Document.
std::string ContentDatabase::Resolve(std::string_view path, ContentKind kind, ContentReader* referrer) const
{
    const std::string given(path);
    std::optional<std::string> normal = ContentPath::Normalize(path);
    if (!normal)
    {
        FailFor(referrer, given, "a path relative to the content folder and inside it; '" + given + "' is not one");
    }
    if (ContentPath::KindOf(*normal) != kind)
    {
        FailFor(referrer, given,
                std::string("the path of a ") + ContentPath::Pattern(kind) + " file; '" + given + "' is not one");
    }
    return *normal;
}

// The reference stays valid while nested loads add more documents, because an unordered_map does
// not move its elements when it grows. Nothing is stored when reading or parsing throws, so the
// next request reads the file again.
const nlohmann::json& ContentDatabase::Document(const std::string& path, ContentReader* referrer)
{
    if (auto it = _documents.find(path); it != _documents.end())
    {
        return it->second;
    }
    const std::filesystem::path file = _root / path;
    std::error_code error;
    // With an error code the test returns false instead of throwing, so a path that cannot be
    // examined is reported like a missing file.
    if (!std::filesystem::is_regular_file(file, error))
    {
        FailFor(referrer, path, "an existing file; '" + path + "' is not in the content folder " + _root.string());
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        throw ContentError(path, "", "a readable file");
    }
    return _documents.emplace(path, ContentDocument::Parse(text, path)).first->second;
}

Asset& ContentDatabase::LoadAsset(std::string_view path)
{
    return LoadAssetFile(Resolve(path, ContentKind::Asset, nullptr), nullptr);
}

Asset& ContentDatabase::AssetFor(const std::string& path, ContentReader& referrer)
{
    return LoadAssetFile(Resolve(path, ContentKind::Asset, &referrer), &referrer);
}

// An asset found in the map may still be in the middle of its own read, when the request comes
// from something it refers to. Such a caller may keep the reference but cannot count on the fields
// being filled.
Asset& ContentDatabase::LoadAssetFile(const std::string& path, ContentReader* referrer)
{
    if (auto it = _assets.find(path); it != _assets.end())
    {
        return *it->second;
    }
    const nlohmann::json& doc = Document(path, referrer);
    ContentReader reader(*this, path, false);
    reader.ExpectObject(doc, "a data asset {\"type\": \"AssetType\", field: value, ...}");
    if (!doc.contains("type"))
    {
        reader.Fail("a data asset with a \"type\"");
    }
    const std::string typeName = reader.Value<std::string>(doc, "type", {});
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // An unregistered name and a type that is not an asset both leave owned null; the message
    // below tells the two apart.
    std::unique_ptr<Asset> owned = type != nullptr && type->IsAsset ? type->CreateAs<Asset>() : nullptr;
    if (!owned)
    {
        reader.At("type",
                  [&]
                  {
                      reader.Fail("a registered data asset type; '" + typeName + "' is " +
                                  (type == nullptr ? "not registered" : "not a data asset type"));
                  });
    }
    owned->SetName(ContentPath::Stem(path));
    Asset& asset = *owned;
    // Known before its fields are read, so that assets referring back to it get this object.
    _assets.emplace(path, std::move(owned));
    try
    {
        // The hook comes last so that it sees fields that have been read and have passed the
        // requirement check.
        reader.ReadFields(asset, *type, doc, TypeKey);
        reader.CheckRequirements(asset, *type);
        asset.OnAfterDeserialize();
    }
    catch (const ContentError&)
    {
        // The half-read asset leaves the map, so a later request loads the file afresh instead of
        // finding it. This error already names its place and goes on unchanged.
        _assets.erase(path);
        throw;
    }
    catch (const std::exception& e)
    {
        _assets.erase(path);
        // An exception of another kind, such as one from OnAfterDeserialize, is turned into a
        // ContentError so that it names the file.
        throw ContentError(path, "", "values that " + typeName + " accepts (" + e.what() + ")");
    }
    // Added only after the fields are read, so the assets it refers to normally come before it.
    _assetOrder.push_back(&asset);
    if (_mode == ContentMode::Play)
    {
        // Referenced assets are normally enabled before this one. In a cycle where A refers to B
        // and B back to A, loading A enables B while A is still being read.
        asset.OnEnable();
    }
    return asset;
}

Template& ContentDatabase::LoadTemplate(std::string_view path)
{
    return LoadTemplateFile(Resolve(path, ContentKind::Template, nullptr), nullptr, false);
}

Template& ContentDatabase::TemplateFor(const std::string& path, ContentReader& referrer, bool nesting)
{
    return LoadTemplateFile(Resolve(path, ContentKind::Template, &referrer), &referrer, nesting);
}

// Builds the template on first use and keeps it. While it is being built its path stands in
// _building, which nested loads extend and shorten like a stack.
Template& ContentDatabase::LoadTemplateFile(const std::string& path, ContentReader* referrer, bool nesting)
{
    if (auto it = _templates.find(path); it != _templates.end())
    {
        // Copying an unfinished template into itself would never end, so nesting fails here. A
        // plain reference only needs the object's address, which already exists, and falls through
        // to the return.
        if (it->second.Building && nesting)
        {
            std::string cycle;
            // The chain starts at the repeated template, not at the outermost one: with A, B and C
            // being built and C nesting B, it reads B -> C -> B.
            for (auto at = std::find(_building.begin(), _building.end(), path); at != _building.end(); ++at)
            {
                cycle += *at + " -> ";
            }
            FailFor(referrer, path, "a template that does not contain itself; the nesting goes round: " + cycle + path);
        }
        return *it->second.Loaded;
    }
    // Tested before the push, so _building holds at most MaxDepth paths. Templates loaded through
    // plain field references count too, since they are built inside the one that names them.
    if (_building.size() >= static_cast<std::size_t>(HierarchyBuilder::MaxDepth))
    {
        // Each template holds at least its root: a longer chain is too deep in any case.
        FailFor(referrer, path,
                "templates nested at most " + std::to_string(HierarchyBuilder::MaxDepth) + " deep; '" +
                    _building.front() + "' nests more");
    }
    // Fetched before the entry is made, so a missing or malformed file leaves nothing in
    // _templates.
    const nlohmann::json& doc = Document(path, referrer);
    // Nested loads may insert into _templates while this reference is held; map elements keep
    // their address, so it stays good. A new entry starts with Building true.
    TemplateEntry& entry = _templates[path];
    entry.Loaded = std::make_unique<Template>(ContentPath::Stem(path));
    _building.push_back(path);
    try
    {
        ContentReader reader(*this, path, true);
        HierarchyBuilder builder(reader, entry.Loaded->Store());
        GameObject& root = builder.Add(doc, nullptr);
        if (!doc.contains("name"))
        {
            root.SetName(ContentPath::Stem(path));
        }
        builder.Finish();
    }
    catch (...)
    {
        // Nested loads have removed their own paths by now, so the last one is this template's.
        // Erasing the entry ends the life of entry as well, so it must not be used after this.
        _building.pop_back();
        _templates.erase(path);
        throw;
    }
    _building.pop_back();
    // Cleared only after Finish, so until then a request to nest this template counts as a cycle.
    entry.Building = false;
    return *entry.Loaded;
}

// Nothing built here is cached: each call fills the given scene anew from the parsed document, so
// the same file can be opened repeatedly.
void ContentDatabase::BuildScene(std::string_view path, Scene& scene)
{
    if (scene.IsLive())
    {
        throw std::logic_error("ContentDatabase::BuildScene: scene '" + scene.Name() +
                               "' is running; content fills a scene while it is being loaded");
    }
    const std::string file = Resolve(path, ContentKind::Scene, nullptr);
    const nlohmann::json& doc = Document(file, nullptr);
    ContentReader reader(*this, file, true);
    reader.ExpectObject(doc, "a scene {\"objects\": [...]}");
    reader.CheckKeys(doc, SceneKeys, "a scene");
    auto objects = doc.find("objects");
    if (objects == doc.end())
    {
        reader.Fail("a scene with an \"objects\" array");
    }
    HierarchyBuilder builder(reader, scene);
    reader.At("objects",
              [&]
              {
                  reader.ExpectArray(*objects, "an array of objects");
                  for (std::size_t i = 0; i < objects->size(); ++i)
                  {
                      // Each element becomes a root object, in array order. The nested At calls
                      // give an error its place: a fault in the third object is reported under
                      // /objects/2.
                      reader.At(std::to_string(i), [&] { builder.Add((*objects)[i], nullptr); });
                  }
              });
    // Called once for the whole scene, after all its roots have been added.
    builder.Finish();
}

// The order of the array is the order of the result, so an entry's position is its build index.
std::vector<SceneEntry> ContentDatabase::BuildList()
{
    const nlohmann::json& doc = Document(ContentPath::BuildIndexFile, nullptr);
    ContentReader reader(*this, ContentPath::BuildIndexFile, false);
    reader.ExpectObject(doc, "a build index {\"scenes\": [\"scenes/First.scene.json\", ...]}");
    reader.CheckKeys(doc, BuildKeys, "the build index");
    auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array() || scenes->empty())
    {
        reader.Fail("a non-empty \"scenes\" array of scene paths; build index 0 is the scene the game opens");
    }
    std::vector<SceneEntry> entries;
    std::unordered_map<std::string, std::size_t> indexByName;
    reader.At("scenes",
              [&]
              {
                  for (std::size_t i = 0; i < scenes->size(); ++i)
                  {
                      reader.At(std::to_string(i),
                                [&]
                                {
                                    std::string given;
                                    FieldCodec<std::string>::Read((*scenes)[i], given, reader);
                                    std::string file = Resolve(given, ContentKind::Scene, &reader);
                                    Document(file, &reader); // a missing or unreadable scene fails at start-up
                                    std::string name = ContentPath::Stem(file);
                                    // emplace keeps an existing entry, so at->second is the index
                                    // that took the name first. If entries 0 and 2 are both called
                                    // Game, the error stands at /scenes/2 and names build index 0.
                                    auto [at, fresh] = indexByName.emplace(name, i);
                                    if (!fresh)
                                    {
                                        reader.Fail("scenes with different names; '" + name +
                                                    "' is already build index " + std::to_string(at->second));
                                    }
                                    // The path is captured by value because it must outlive this
                                    // loop, while the database is captured by pointer. The
                                    // document is already cached, so opening the scene later does
                                    // not read the file again.
                                    entries.push_back({name, [this, file](Scene& scene) { BuildScene(file, scene); }});
                                });
                  }
              });
    return entries;
}

std::vector<ContentError> ContentDatabase::CheckAll() const
{
    std::vector<ContentError> errors;
    std::error_code error;
    if (!std::filesystem::is_directory(_root, error))
    {
        errors.emplace_back(_root.string(), "", "a content folder");
        return errors;
    }
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(_root, error))
    {
        if (item.is_regular_file() && item.path().extension() == ".json")
        {
            // Relative with forward slashes on every platform, the form in which content paths are
            // written.
            files.push_back(item.path().lexically_relative(_root).generic_string());
        }
    }
    // The game opens build index 0: a folder without a build list cannot be played.
    if (std::find(files.begin(), files.end(), ContentPath::BuildIndexFile) == files.end())
    {
        // The absent name is checked like the others, so Document reports it as a missing file.
        files.emplace_back(ContentPath::BuildIndexFile);
    }
    // Directory iteration has no fixed order; sorting makes the list of errors the same from run
    // to run.
    std::sort(files.begin(), files.end());
    // One database for the whole check: shared files load once; a broken file referred to
    // by others fails each time with the same error, reported once.
    ContentDatabase scratch(_root, ContentMode::Check);
    auto report = [&errors](ContentError e)
    {
        // Two errors are the same when their full messages match, so different faults in one file
        // are both kept.
        auto same = [&e](const ContentError& other) { return std::string_view(other.what()) == e.what(); };
        if (std::none_of(errors.begin(), errors.end(), same))
        {
            errors.push_back(std::move(e));
        }
    };
    for (const std::string& file : files)
    {
        try
        {
            scratch.CheckFile(file, ContentPath::KindOf(file));
        }
        catch (const ContentError& e)
        {
            report(e);
        }
        catch (const std::exception& e)
        {
            report(ContentError(file, "", std::string("content that loads (") + e.what() + ")"));
        }
    }
    return errors;
}

// Sends a file to the loader for its kind and drops the result; only an exception matters to
// CheckAll. Templates and assets skip Resolve, as their paths come from the directory walk and
// their kind from KindOf.
void ContentDatabase::CheckFile(const std::string& path, ContentKind kind)
{
    switch (kind)
    {
        case ContentKind::Scene:
        {
            // A scene that exists only for this call; it is not live, which BuildScene requires.
            Scene scene(ContentPath::Stem(path), -1, false);
            BuildScene(path, scene);
            return;
        }
        case ContentKind::Template:
            LoadTemplateFile(path, nullptr, false);
            return;
        case ContentKind::Asset:
            LoadAssetFile(path, nullptr);
            return;
        case ContentKind::BuildIndex:
            BuildList();
            return;
        case ContentKind::Unknown:
            break;
    }
    // Reached for a .json file whose name fits no kind, so a misnamed file is an error and is not
    // passed over.
    throw ContentError(path, "", std::string("a content file named ") + ContentPath::Pattern(ContentKind::Unknown));
}

} // namespace engine
