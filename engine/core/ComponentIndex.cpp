/*
 * Files components in one list per concrete type, the type number being the list's position in
 * ByType. Each component remembers its slot in that list, so removal needs no search. Add and
 * Remove must keep the slot equal to the real position.
 */
#include "engine/core/ComponentIndex.h"

#include "engine/core/Component.h"

#include <typeindex>
#include <unordered_map>

namespace engine
{
namespace
{
struct Index
{
    std::unordered_map<std::type_index, std::uint32_t> Numbers;
    std::vector<std::vector<Component*>> ByType;
};

Index& TheIndex()
{
    // Never freed: components held in static storage may be freed after any static index would be.
    static Index* index = new Index;
    return *index;
}
} // namespace

std::uint32_t ComponentIndex::NumberOf(const std::type_info& type)
{
    Index& index = TheIndex();
    // The next number is the current list count: with three types known, a fourth gets 3 and its
    // list becomes ByType[3].
    auto [it, fresh] = index.Numbers.emplace(type, static_cast<std::uint32_t>(index.ByType.size()));
    if (fresh)
    {
        index.ByType.emplace_back();
    }
    return it->second;
}

std::uint32_t ComponentIndex::TypeCount()
{
    return static_cast<std::uint32_t>(TheIndex().ByType.size());
}

void ComponentIndex::Add(Component& component)
{
    if (component._indexSlot != NoNumber)
    {
        return;
    }
    std::vector<Component*>& list = TheIndex().ByType[component.TypeNumber()];
    component._indexSlot = static_cast<std::uint32_t>(list.size());
    list.push_back(&component);
}

void ComponentIndex::Remove(Component& component)
{
    if (component._indexSlot == NoNumber)
    {
        return;
    }
    std::vector<Component*>& list = TheIndex().ByType[component.TypeNumber()];
    // The last one takes the place of the one leaving.
    Component* last = list.back();
    list[component._indexSlot] = last;
    last->_indexSlot = component._indexSlot;
    list.pop_back();
    // Must come last: when the leaving component is itself the last one, the swap above writes its
    // old slot back to it.
    component._indexSlot = NoNumber;
}

// The number must be below TypeCount(). Numbering a new type may reallocate ByType, so the
// reference should not be held across that.
const std::vector<Component*>& ComponentIndex::OfType(std::uint32_t number)
{
    return TheIndex().ByType[number];
}

} // namespace engine
