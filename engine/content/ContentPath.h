#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The kinds of content file, told apart by their names.
enum class ContentKind
{
    Scene,      ///< *.scene.json
    Template,   ///< *.template.json
    Asset,      ///< *.asset.json
    BuildIndex, ///< build.json at the content root
    Unknown
};

/// Paths of content files: always relative to the content root, with forward slashes, in
/// one normal form so that two spellings of one file share one cache entry.
class ContentPath
{
public:
    /// The path of the build list, at the content root.
    static constexpr const char* BuildIndexFile = "build.json";

    /// The normal form of a path inside the content root, or nothing when the path is empty,
    /// absolute or leaves the root ("../x").
    static std::optional<std::string> Normalize(std::string_view path);
    static ContentKind KindOf(std::string_view normalizedPath);
    /// The file-name pattern of a kind, for messages ("*.asset.json").
    static const char* Pattern(ContentKind kind);
    /// The file name without folders and without its kind's suffix ("scenes/Game.scene.json"
    /// gives "Game"): the name of the scene, template or asset.
    static std::string Stem(std::string_view normalizedPath);
};

} // namespace engine
