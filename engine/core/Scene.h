#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;
class Transform;

/// A set of scene objects that is loaded and unloaded together. The scene owns all of its
/// objects; the order of its root objects is kept. A scene is "live" while the runtime runs
/// its objects' lifecycle: not while it is being built, and never for a template's store.
class Scene
{
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLive() const { return _live; }

    /// Creates an object in this scene, as a root or under the given parent.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr,
                                 std::unique_ptr<Transform> transform = nullptr);

    const std::vector<GameObject*>& RootGameObjects() const { return _roots; }
    /// Every object of the scene, in creation order.
    std::vector<GameObject*> AllGameObjects() const;
    /// Replaces the contents of out by every object of the scene, in creation order; lets a
    /// caller that walks the scene each frame reuse one buffer.
    void CollectObjects(std::vector<GameObject*>& out) const;
    /// The same for the objects that hold a component with Update or LateUpdate, the only
    /// ones the frame hooks need to visit.
    void CollectFramedObjects(std::vector<GameObject*>& out) const { out = _framed; }
    std::size_t ObjectCount() const { return _objects.size(); }
    /// The object at a path of names from a root ("Canvas/Keyboard/Row1/Q"), or null.
    GameObject* FindByPath(std::string_view path) const;

    /// Frees every object whose destruction has been carried out (see Lifecycle).
    void ReleaseDestroyed();
    /// Frees every object at once, without running hooks (the hooks ran before).
    void ReleaseAll();

private:
    /// Only the lifecycle switches a scene live, when it activates or unloads it.
    void SetLive(bool live) { _live = live; }

    friend class Transform;
    friend class GameObject;
    friend class Lifecycle;

    /// Puts the object into the scene's object list, last in the scene's order.
    void Adopt(std::unique_ptr<GameObject> object);
    /// Lists the object among those with frame hooks, at its place in the scene's order.
    void AddFramed(GameObject& object);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    int RootIndexOf(const GameObject& object) const;
    void SetRootIndex(GameObject& object, int index);
    /// Moves an object and its descendants into another scene.
    void MoveHierarchyTo(GameObject& object, Scene& target);

    std::string _name;
    int _buildIndex;
    bool _live;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _framed; // a subsequence of _objects
    std::vector<GameObject*> _roots;
    std::uint64_t _nextOrder = 0;
};

} // namespace engine
