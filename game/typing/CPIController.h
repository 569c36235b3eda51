#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/LetterData.h"

#include <utility>
#include <vector>

namespace game
{

/// Types, erases and releases letters from content (calls by name, e.g. animation events)
/// by raising exactly the events the keyboard raises.
class CPIController : public engine::Component
{
public:
    static constexpr int PressSlots = 24;

    /// Raises SpawnLetter with entry N of the letter list; an entry that does not exist
    /// is a content error, reported in the log.
    template <int N> void Press() { PressSlot(N); }
    void Remove();
    void Go();

    static void Describe(engine::TypeBuilder<CPIController>& type)
    {
        type.Field("_letterData", &CPIController::_letterData)
            .Method("Remove", &CPIController::Remove)
            .Method("Go", &CPIController::Go);
        DescribePresses(type, std::make_integer_sequence<int, PressSlots>{});
    }

private:
    template <int... N>
    static void DescribePresses(engine::TypeBuilder<CPIController>& type, std::integer_sequence<int, N...>)
    {
        (type.Method("Press_" + std::to_string(N), &CPIController::Press<N>), ...);
    }
    void PressSlot(int slot);

    std::vector<engine::Ref<LetterData>> _letterData;
};

} // namespace game
