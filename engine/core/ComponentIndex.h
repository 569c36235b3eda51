#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine
{

class Component;

/// Every component attached to an object, filed by its concrete type, so that a search for the
/// components of one type looks only at the types that are that type instead of at every
/// object. Each concrete component type gets a small number of its own (its type number) on
/// first use. A component is filed when it is attached to its object, in the filing of the
/// current RuntimeContext, and taken out of that filing when it is freed; whether it is live,
/// active or in a loaded scene is for the searcher to check at the time of the search.
///
/// The filing is a run's state and goes with its context (what is still filed then, such as the
/// objects of templates a content database keeps for the next run, is unfiled). The type numbers
/// are the program's: like type ids they name C++ types, so they stay the same for the whole
/// process and a number learnt in one run (a lookup table of kinship, say) holds in the next.
/// Main thread only.
class ComponentIndex
{
public:
    static constexpr std::uint32_t NoNumber = UINT32_MAX;

    /// The type number of a concrete component type, given on first use.
    static std::uint32_t NumberOf(const std::type_info& type);
    /// How many type numbers have been given: every number is below this.
    static std::uint32_t TypeCount();

    /// Files a component that was just attached to its object.
    static void Add(Component& component);
    /// Takes a component out; nothing happens when it was never filed.
    static void Remove(Component& component);
    /// The current filing's components of one concrete type, in no particular order.
    static const std::vector<Component*>& OfType(std::uint32_t number);

    /// The components one context has filed (defined with the index).
    struct Filing;
};

} // namespace engine
