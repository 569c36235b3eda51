#pragma once

#include <cstddef>
#include <vector>

namespace engine
{

/// Removes the item at `index` from a list of registered objects in constant time: the last
/// item moves into its place and has its `slot` member (its own index in the list) updated.
/// Order is not kept; each item's slot must hold its position in `list`.
template <class T> void SwapRemove(std::vector<T*>& list, std::size_t index, std::size_t T::*slot)
{
    list[index] = list.back();
    list[index]->*slot = index;
    list.pop_back();
}

} // namespace engine
