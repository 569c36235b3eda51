#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Asset.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class ContentReader;

/// What loading is for: playing runs the assets' OnEnable (and OnDisable on release);
/// checking only reads and validates, so that a content check has no side effects.
enum class ContentMode
{
    Play,
    Check
};

/// The content under one root folder (see docs/content-format.md): scenes, templates, data
/// assets and the build index. Every file is read and parsed once; each template and each
/// data asset is loaded once and shared by everything that refers to it, for as long as the
/// database lives (the app keeps one for the whole process). Bad content throws ContentError.
/// Main thread only.
class ContentDatabase
{
public:
    explicit ContentDatabase(std::filesystem::path root, ContentMode mode = ContentMode::Play);
    /// Releases the assets (OnDisable in play mode, in reverse load order) and the templates;
    /// every Ref to them reads null afterwards.
    ~ContentDatabase();
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    /// The database game code reaches through Main(); set by the app (null clears it). It is the
    /// current run's (RuntimeContext): a new runtime starts without one.
    static void SetMain(ContentDatabase* database);
    /// The main database; throws std::logic_error when none is set.
    static ContentDatabase& Main();

    const std::filesystem::path& Root() const { return _root; }

    /// The data asset of a *.asset.json file (path relative to the root), loaded on first use:
    /// fields read, then OnAfterDeserialize, then (play mode) OnEnable.
    Asset& LoadAsset(std::string_view path);
    /// The same, required to be a T (throws ContentError naming the file otherwise).
    template <class T> T& LoadAsset(std::string_view path)
    {
        Asset& asset = LoadAsset(path);
        if (auto* typed = dynamic_cast<T*>(&asset))
        {
            return *typed;
        }
        throw ContentError(std::string(path), "/type",
                           "an asset of type " + TypeRegistry::NameOf(typeid(T)) + "; the file holds a " +
                               TypeRegistry::NameOf(typeid(asset)));
    }
    /// The template of a *.template.json file, loaded on first use. Copy it with Instantiate.
    Template& LoadTemplate(std::string_view path);
    /// Fills a scene that is being loaded (not yet running) from a *.scene.json file.
    void BuildScene(std::string_view path, Scene& scene);
    /// The build list of build.json, for Runtime::SetBuildList: one entry per scene file,
    /// named after the file ("scenes/Game.scene.json" is "Game"), whose Build calls
    /// BuildScene. The database must outlive the runtime that uses the list.
    std::vector<SceneEntry> BuildList();

    /// Loads every content file under the root into a fresh database in check mode and
    /// returns every error found, one per problem, in file order (empty: all is well).
    std::vector<ContentError> CheckAll() const;

    // Used by ContentReader while a file is read; errors name the referring file and path.
    Asset& AssetFor(const std::string& path, ContentReader& referrer);
    /// nesting: the template is copied into the file being read, so one still being built
    /// is a cycle; a plain reference to it (a field) is fine.
    Template& TemplateFor(const std::string& path, ContentReader& referrer, bool nesting);

private:
    struct TemplateEntry
    {
        std::unique_ptr<Template> Loaded;
        bool Building = true;
    };

    /// The normal form of a path of the expected kind; failures go to the referrer, or name
    /// the path itself when there is none.
    std::string Resolve(std::string_view path, ContentKind kind, ContentReader* referrer) const;
    const nlohmann::json& Document(const std::string& path, ContentReader* referrer);
    Asset& LoadAssetFile(const std::string& path, ContentReader* referrer);
    Template& LoadTemplateFile(const std::string& path, ContentReader* referrer, bool nesting);
    void CheckFile(const std::string& path, ContentKind kind);

    std::filesystem::path _root;
    ContentMode _mode;
    std::unordered_map<std::string, nlohmann::json> _documents;
    std::unordered_map<std::string, std::unique_ptr<Asset>> _assets;
    std::vector<Asset*> _assetOrder;
    std::unordered_map<std::string, TemplateEntry> _templates;
    /// Templates being built, outermost first, for the message of a nesting cycle.
    std::vector<std::string> _building;
};

} // namespace engine
