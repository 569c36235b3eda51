/*
 * Files components in lists by concrete type. Type numbers are shared by the whole process, while
 * the lists belong to one RuntimeContext. Each filed component remembers its filing and slot, so
 * removal needs neither a search nor the current context.
 */
#include "engine/core/ComponentIndex.h"

#include "engine/core/Component.h"
#include "engine/core/RuntimeContext.h"

#include <typeindex>
#include <unordered_map>

namespace engine
{
struct ComponentIndex::Filing : ContextState
{
    std::vector<std::vector<Component*>> ByType;

    // Components may outlive the run; clearing their links makes a later Remove return early
    // instead of reaching freed lists.
    ~Filing() override
    {
        for (auto& list : ByType)
        {
            for (Component* component : list)
            {
                component->_filedIn = nullptr;
                component->_indexSlot = NoNumber;
            }
        }
    }
};

namespace
{
std::unordered_map<std::type_index, std::uint32_t>& Numbers()
{
    // Never freed: components held in static storage may be freed after any static map would be.
    static auto* numbers = new std::unordered_map<std::type_index, std::uint32_t>;
    return *numbers;
}

const std::vector<Component*> NoneFiled;
} // namespace

std::uint32_t ComponentIndex::NumberOf(const std::type_info& type)
{
    auto& numbers = Numbers();
    // An already known type keeps its number; new ones get 0, 1, 2 and so on, dense enough to
    // index a vector.
    return numbers.emplace(type, static_cast<std::uint32_t>(numbers.size())).first->second;
}

std::uint32_t ComponentIndex::TypeCount()
{
    return static_cast<std::uint32_t>(Numbers().size());
}

void ComponentIndex::Add(Component& component)
{
    if (component._filedIn != nullptr)
    {
        return;
    }
    Filing& filing = RuntimeContext::Current().State<Filing>();
    const std::uint32_t number = component.TypeNumber();
    if (number >= filing.ByType.size())
    {
        // Type number 5 grows the table to six lists, leaving those of unfiled types empty.
        filing.ByType.resize(number + 1);
    }
    std::vector<Component*>& list = filing.ByType[number];
    component._filedIn = &filing;
    component._indexSlot = static_cast<std::uint32_t>(list.size());
    list.push_back(&component);
}

void ComponentIndex::Remove(Component& component)
{
    if (component._filedIn == nullptr)
    {
        return;
    }
    // Add has cached the type number, which matters because typeid inside ~Component would name
    // Component itself.
    std::vector<Component*>& list = component._filedIn->ByType[component.TypeNumber()];
    // The last one takes the place of the one leaving.
    Component* last = list.back();
    // Removing A from A, B, C leaves C, B, so list order is not filing order. If the component is
    // itself last, it overwrites itself, hence its links are reset afterwards.
    list[component._indexSlot] = last;
    last->_indexSlot = component._indexSlot;
    list.pop_back();
    component._filedIn = nullptr;
    component._indexSlot = NoNumber;
}

const std::vector<Component*>& ComponentIndex::OfType(std::uint32_t number)
{
    const Filing* filing = RuntimeContext::Current().Find<Filing>();
    // The caller gets the live list, which Add and Remove change; filing a new type may also move
    // it.
    return filing != nullptr && number < filing->ByType.size() ? filing->ByType[number] : NoneFiled;
}

} // namespace engine
