/*
 * Stateless helpers for placing transforms, reordering them by distance and managing children. The
 * axis setters all go through GetAxisPosition, which merges optional components into the current
 * position. Operations on children depend on loop order, because destroying or moving a child can
 * alter the list being walked.
 */
#include "kit/utils/ExtensionMethods.h"

#include <algorithm>
#include <numeric>

namespace kit
{

engine::Vector3 ExtensionMethods::GetAxisPosition(engine::Vector3 vector, std::optional<float> x,
                                                  std::optional<float> y, std::optional<float> z)
{
    // An empty optional keeps the component, while 0 counts as a value: (1, 2, 3) with only y = 0
    // gives (1, 0, 3).
    return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z)};
}

void ExtensionMethods::ChangeAxisPos(engine::Transform& transform, std::optional<float> x, std::optional<float> y,
                                     std::optional<float> z)
{
    transform.SetPosition(GetAxisPosition(transform.Position(), x, y, z));
}

void ExtensionMethods::ChangeAxisPosFlat(engine::Transform& transform)
{
    ChangeAxisPos(transform, {}, 0.0f, {});
}

engine::Vector3 ExtensionMethods::GetDirectionBetween(const engine::Transform& source, const engine::Transform& target)
{
    engine::Vector3 difference = target.Position() - source.Position();
    float length = difference.Magnitude();
    // A difference of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). The threshold avoids
    // dividing by zero when both positions coincide.
    return length > 0.00001f ? difference / length : engine::Vector3::Zero();
}

void ExtensionMethods::ResetTransformation(engine::Transform& transform)
{
    transform.SetPosition(engine::Vector3::Zero());
    transform.SetRotation(engine::Quaternion::Identity());
    // Only the scale is local: under a scaled parent the object's world scale still includes the
    // parent's.
    transform.SetLocalScale(engine::Vector3::One());
}

void ExtensionMethods::DestroyChildren(engine::Transform& transform)
{
    // Counting down keeps the remaining indices valid even if a child leaves the list during the
    // loop; with no children the loop does not run.
    for (int i = transform.ChildCount() - 1; i >= 0; --i)
    {
        engine::GameObject::Destroy(transform.GetChild(i)->GetGameObject());
    }
}

std::vector<engine::Transform*> ExtensionMethods::OrderByDistance(const std::vector<engine::Transform*>& listToOrder,
                                                                  const engine::Transform& center)
{
    // Each distance once, then a stable sort of the indices by it.
    engine::Vector3 centre = center.Position();
    std::vector<float> distances(listToOrder.size());
    for (std::size_t i = 0; i < listToOrder.size(); ++i)
    {
        // Entries are dereferenced without a check, so none may be null.
        distances[i] = engine::Vector3::Distance(listToOrder[i]->Position(), centre);
    }
    std::vector<std::size_t> order(listToOrder.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices leaves the distances aligned with the input: distances 5, 2, 2 give the
    // order 1, 2, 0, with the tied members as they came.
    std::stable_sort(order.begin(), order.end(),
                     [&distances](std::size_t a, std::size_t b) { return distances[a] < distances[b]; });
    std::vector<engine::Transform*> ordered;
    ordered.reserve(order.size());
    for (std::size_t index : order)
    {
        ordered.push_back(listToOrder[index]);
    }
    return ordered;
}

void ExtensionMethods::MoveChildren(engine::GameObject& from, engine::GameObject& to)
{
    // Collected first: each move shortens the child list of `from`.
    engine::Transform& source = from.GetTransform();
    std::vector<engine::Transform*> children;
    for (int i = 0; i < source.ChildCount(); ++i)
    {
        children.push_back(source.GetChild(i));
    }
    for (engine::Transform* child : children)
    {
        child->SetParent(&to.GetTransform(), true);
    }
}

} // namespace kit
