/*
 * Works on content paths purely as text, without looking at the disk. Normalize brings a path into
 * the form that KindOf and Stem expect, with forward slashes and no way out of the root; those two
 * then read the kind and the name from the file's suffix.
 */
#include "engine/content/ContentPath.h"

#include <array>
#include <filesystem>
#include <utility>

namespace engine
{
namespace
{
constexpr std::array<std::pair<ContentKind, std::string_view>, 3> Suffixes = {{
    {ContentKind::Scene, ".scene.json"},
    {ContentKind::Template, ".template.json"},
    {ContentKind::Asset, ".asset.json"},
}};
} // namespace

std::optional<std::string> ContentPath::Normalize(std::string_view path)
{
    std::filesystem::path p(path);
    // Absolute paths are refused, and so are drive paths such as "C:x" on Windows.
    if (path.empty() || p.has_root_path())
    {
        return std::nullopt;
    }
    std::filesystem::path normal = p.lexically_normal();
    // After normalizing, any climb out of the root stands at the front: "a/../../b" becomes "../b"
    // and is refused, while "a/../b" is simply "b".
    if (normal.empty() || *normal.begin() == ".." || normal == ".")
    {
        return std::nullopt;
    }
    return normal.generic_string();
}

ContentKind ContentPath::KindOf(std::string_view normalizedPath)
{
    if (normalizedPath == BuildIndexFile)
    {
        return ContentKind::BuildIndex;
    }
    for (const auto& [kind, suffix] : Suffixes)
    {
        // A bare suffix (".asset.json") is no name.
        if (normalizedPath.size() > suffix.size() && normalizedPath.ends_with(suffix) &&
            normalizedPath[normalizedPath.size() - suffix.size() - 1] != '/')
        {
            return kind;
        }
    }
    return ContentKind::Unknown;
}

const char* ContentPath::Pattern(ContentKind kind)
{
    switch (kind)
    {
        case ContentKind::Scene:
            return "*.scene.json";
        case ContentKind::Template:
            return "*.template.json";
        case ContentKind::Asset:
            return "*.asset.json";
        case ContentKind::BuildIndex:
            return BuildIndexFile;
        case ContentKind::Unknown:
            break;
    }
    // Static, so that the returned pointer stays valid after the call.
    static const std::string every = std::string("*.scene.json, *.template.json, *.asset.json or ") + BuildIndexFile;
    return every.c_str();
}

std::string ContentPath::Stem(std::string_view normalizedPath)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
    std::string_view name = normalizedPath.substr(normalizedPath.rfind('/') + 1);
    for (const auto& [kind, suffix] : Suffixes)
    {
        if (name.size() > suffix.size() && name.ends_with(suffix))
        {
            return std::string(name.substr(0, name.size() - suffix.size()));
        }
    }
    return std::string(name);
}

} // namespace engine
