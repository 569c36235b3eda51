#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kit
{

/// Small operations on transforms, scene objects and lists. Each takes the thing it works on
/// first. Random draws use the engine's shared generator, which the kit never seeds. No
/// operation checks its arguments: every reference must be to a live object.
class ExtensionMethods
{
public:
    /// A copy of the vector with each component whose argument holds a value replaced by it.
    static engine::Vector3 GetAxisPosition(engine::Vector3 vector, std::optional<float> x = {},
                                           std::optional<float> y = {}, std::optional<float> z = {});
    /// Sets the world position to GetAxisPosition of the current one.
    static void ChangeAxisPos(engine::Transform& transform, std::optional<float> x = {}, std::optional<float> y = {},
                              std::optional<float> z = {});
    /// Puts the world position on the ground: y becomes 0, x and z stay.
    static void ChangeAxisPosFlat(engine::Transform& transform);
    /// The unit vector from the source's world position toward the target's; the zero vector
    /// when they are 0.00001 or less apart.
    static engine::Vector3 GetDirectionBetween(const engine::Transform& source, const engine::Transform& target);
    /// World position (0, 0, 0), world rotation identity, local scale (1, 1, 1).
    static void ResetTransformation(engine::Transform& transform);

    /// Creates a copy of `go` (a scene object or a template) at the world position and
    /// rotation, then parents it to `parent`, keeping its world placement. The first argument
    /// is not used.
    template <class Original>
    static void SpawnAndSetParent(engine::Transform& /*unused*/, engine::Transform& parent, const Original& go,
                                  engine::Vector3 pos, engine::Quaternion rotation)
    {
        engine::InstantiateOptions where;
        where.Position = pos;
        where.Rotation = rotation;
        engine::GameObject& copy = engine::Instantiate(go, where);
        copy.GetTransform().SetParent(&parent, true);
    }

    /// Destroys the scene object of every child, from the last child to the first; the
    /// destruction takes effect at the end of the frame.
    static void DestroyChildren(engine::Transform& transform);

    /// A new list of the same members in reverse order; the input is unchanged.
    template <class T> static std::vector<T> GetReversedListMembers(const std::vector<T>& listToReverse)
    {
        return std::vector<T>(listToReverse.rbegin(), listToReverse.rend());
    }

    /// A new list sorted by ascending distance of each member's world position from the
    /// centre's; members at equal distance keep their input order.
    static std::vector<engine::Transform*> OrderByDistance(const std::vector<engine::Transform*>& listToOrder,
                                                           const engine::Transform& center);

    /// The member at a uniformly drawn index. The list must not be empty: an empty list
    /// fails with the list's own std::out_of_range.
    template <class T> static const T& GetRandomItemFromList(const std::vector<T>& list)
    {
        return list.at(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size()))));
    }

    /// Shuffles in place, Fisher-Yates from the end: for i from n - 1 down to 1 the member at
    /// i swaps with one drawn from [0, i].
    template <class T> static void ShuffleList(std::vector<T>& list)
    {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i)
        {
            int j = engine::Random::Range(0, i + 1);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    /// Removes the member at a uniformly drawn index and returns it; later members move down.
    /// Throws std::out_of_range on an empty list.
    template <class T> static T RemoveRandom(std::vector<T>& list)
    {
        if (list.empty())
        {
            throw std::out_of_range("Cannot remove a random item from an empty list");
        }
        auto at = list.begin() + engine::Random::Range(0, static_cast<int>(list.size()));
        T item = std::move(*at);
        list.erase(at);
        return item;
    }

    /// The object's component of type T, added first when it has none.
    template <class T> static T& GetOrAddComponent(engine::GameObject& gameObject)
    {
        if (T* found = gameObject.GetComponent<T>())
        {
            return *found;
        }
        return gameObject.AddComponent<T>();
    }

    /// Re-parents every child of `from` to `to`, in child order, keeping world placements.
    static void MoveChildren(engine::GameObject& from, engine::GameObject& to);

    /// True when the object has a component of type T.
    template <class T> static bool HasComponent(const engine::GameObject& gameObject)
    {
        return gameObject.GetComponent<T>() != nullptr;
    }
};

} // namespace kit
