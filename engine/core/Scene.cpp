/*
 * Keeps a scene's objects in three lists: one that owns them in order of arrival, one of raw
 * pointers to those with frame hooks, and one of raw pointers to the roots. Objects enter the
 * owning list through Adopt, whether new or moved from another scene, and leave it through
 * MoveHierarchyTo, ReleaseDestroyed or ReleaseAll. The raw lists point at objects held by the
 * owning one, so they must drop an object before it is freed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine
{

Scene::Scene(std::string name, int buildIndex, bool live) : _name(std::move(name)), _buildIndex(buildIndex), _live(live)
{
}

Scene::~Scene()
{
    ReleaseAll();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform)
{
    if (!transform)
    {
        transform = std::make_unique<Transform>();
    }
    // A parent that has a scene decides where the object goes, even when another scene was asked,
    // so both have the same owner; otherwise this scene takes it.
    Scene& home = parent != nullptr && parent->GetGameObject().GetScene() != nullptr
                      ? *parent->GetGameObject().GetScene()
                      : *this;
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), home, std::move(transform)));
    GameObject& ref = *object;
    home.Adopt(std::move(object));
    if (parent != nullptr)
    {
        ref.GetTransform()._parent = parent;
        parent->_children.push_back(&ref.GetTransform());
        // The link is made by hand, not through SetParent, so the given placement stays as it is,
        // local to the parent, and the children count has to be raised here.
        ++parent->_childrenVersion;
    }
    else
    {
        home._roots.push_back(&ref);
    }
    return ref;
}

std::vector<GameObject*> Scene::AllGameObjects() const
{
    std::vector<GameObject*> all;
    CollectObjects(all);
    return all;
}

void Scene::CollectObjects(std::vector<GameObject*>& out) const
{
    out.clear();
    out.reserve(_objects.size());
    for (const auto& o : _objects)
    {
        out.push_back(o.get());
    }
}

GameObject* Scene::FindByPath(std::string_view path) const
{
    auto slash = path.find('/');
    // "Canvas/Row1/Q" splits into "Canvas" and "Row1/Q". Without a slash head is the whole path
    // and rest is empty, for which FindPath returns the root itself.
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Several roots may share the head's name: the first whose subtree has the rest wins.
    for (GameObject* root : _roots)
    {
        if (root->Name() != head || root->IsDestroying())
        {
            continue;
        }
        if (Transform* t = root->GetTransform().FindPath(rest))
        {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object)
{
    // Orders only grow and erasing keeps the sequence, so _framed stays sorted by _sceneOrder, as
    // the binary search in AddFramed needs.
    object->_sceneOrder = _nextOrder++;
    object->_scene = this;
    if (object->_framed)
    {
        // It arrives last in this scene's order, so it goes last among the framed objects.
        _framed.push_back(object.get());
    }
    _objects.push_back(std::move(object));
}

void Scene::AddFramed(GameObject& object)
{
    // With orders 2, 5 and 9 listed, an object of order 7 goes in before 9.
    auto place = std::upper_bound(_framed.begin(), _framed.end(), object._sceneOrder,
                                  [](std::uint64_t order, const GameObject* o) { return order < o->_sceneOrder; });
    _framed.insert(place, &object);
    object._framed = true;
}

void Scene::AddRoot(GameObject& object)
{
    _roots.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object)
{
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &object), _roots.end());
}

int Scene::RootIndexOf(const GameObject& object) const
{
    auto it = std::find(_roots.begin(), _roots.end(), &object);
    return static_cast<int>(it - _roots.begin());
}

void Scene::SetRootIndex(GameObject& object, int index)
{
    // Taken out first, so the index counts the other roots: with A, B, C, D, moving A to 2 gives
    // B, C, A, D.
    RemoveRoot(object);
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, &object);
}

void Scene::MoveHierarchyTo(GameObject& object, Scene& target)
{
    std::vector<GameObject*> moving;
    object.VisitHierarchy(true,
                          [&moving](const GameObject& go)
                          {
                              moving.push_back(const_cast<GameObject*>(&go));
                              return true;
                          });
    // When SetParent calls this, the new parent is already set, so the root lists are left alone
    // here.
    if (object.GetTransform().Parent() == nullptr)
    {
        RemoveRoot(object);
        target.AddRoot(object);
    }
    for (GameObject* go : moving)
    {
        auto it = std::find_if(_objects.begin(), _objects.end(), [go](const auto& p) { return p.get() == go; });
        if (it != _objects.end())
        {
            // The object's own _framed flag stays set: Adopt reads it to list the object in the
            // target scene.
            std::erase(_framed, go);
            target.Adopt(std::move(*it));
            // The moved-from slot holds null and must go at once, since other walks of _objects
            // dereference each entry.
            _objects.erase(it);
        }
        go->_scene = &target;
    }
}

void Scene::ReleaseDestroyed()
{
    // Unlink first so that no released object is still someone's parent or child. Each list
    // that loses members is swept once, not once per member leaving it: clearing a level of
    // thousands of letters grows with their number, not with its square.
    std::vector<Transform*> keptParents;
    bool rootsLeave = false;
    for (const auto& o : _objects)
    {
        if (!o->_released)
        {
            continue;
        }
        Transform* parent = o->GetTransform()._parent;
        if (parent == nullptr)
        {
            rootsLeave = true;
        }
        else if (!parent->GetGameObject()._released)
        {
            // Only a parent that stays needs a sweep. Five released children add it five times;
            // the sort and unique below leave it once.
            keptParents.push_back(parent);
        }
    }
    std::sort(keptParents.begin(), keptParents.end());
    keptParents.erase(std::unique(keptParents.begin(), keptParents.end()), keptParents.end());
    const auto released = [](const GameObject* o) { return o->_released; };
    for (Transform* parent : keptParents)
    {
        std::erase_if(parent->_children, [](const Transform* t) { return t->GetGameObject()._released; });
        ++parent->_childrenVersion;
    }
    if (rootsLeave)
    {
        std::erase_if(_roots, released);
    }
    std::erase_if(_framed, released);
    // Comes last because the sweeps above read _released through raw pointers to these objects.
    std::erase_if(_objects, [](const auto& o) { return o->_released; });
}

void Scene::ReleaseAll()
{
    _roots.clear();
    _framed.clear();
    // Free children before parents is not needed: objects hold no owning links to each other.
    _objects.clear();
}

} // namespace engine
