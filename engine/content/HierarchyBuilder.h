#pragma once

#include "engine/content/ContentReader.h"

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;
class Scene;
class Transform;
struct TypeInfo;

/// Builds scene objects described in a scene or template file into a scene that is not
/// running (a scene being loaded, or a template's store), in two passes: Add creates the
/// objects, their transforms and components, nested template copies and the file's ids;
/// Finish then reads every component field, when every reference of the file can resolve.
class HierarchyBuilder
{
public:
    /// The deepest an object may lie below its root, counting the objects of nested
    /// templates: the runtime walks hierarchies recursively, so content may not nest without end.
    static constexpr int MaxDepth = 64;

    HierarchyBuilder(ContentReader& reader, Scene& scene);

    /// Creates the object described at the reader's current path, with its components and
    /// children, as a root (parent null) or under parent.
    GameObject& Add(const nlohmann::json& desc, Transform* parent);
    /// Reads the fields of everything added, in file order.
    void Finish();

private:
    /// Fields to read in the second pass, with the JSON path they were found at.
    struct PendingFields
    {
        Object* Target;
        const TypeInfo* Type;
        const nlohmann::json* Desc;
        std::vector<std::string> Path;
        std::span<const std::string_view> Reserved;
    };

    GameObject& AddPlain(const nlohmann::json& desc, Transform* parent);
    GameObject& AddInstance(const nlohmann::json& desc, Transform* parent);
    void AddComponents(GameObject& object, const nlohmann::json& list);
    /// Sets what desc gives of position, rotation and scale; other keys are fields of the
    /// transform's own type. A type may be named only when the transform is made here.
    void ApplyTransform(Transform& transform, const nlohmann::json& desc, bool typeAllowed);
    std::unique_ptr<Transform> MakeTransform(const nlohmann::json& desc);
    void ApplyOverrides(GameObject& root, const nlohmann::json& list);
    void ApplyOverride(GameObject& root, const nlohmann::json& entry);
    void Defer(Object& target, const TypeInfo& type, const nlohmann::json& desc,
               std::span<const std::string_view> reserved);

    ContentReader& _reader;
    Scene& _scene;
    std::vector<PendingFields> _pending;
};

} // namespace engine
