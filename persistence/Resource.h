#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "persistence/Saveable.h"

#include <cstdint>
#include <limits>

namespace persistence
{

/// A saveable whole-number amount kept within [minimum, maximum]. Every write of Amount
/// clamps, raises OnValueChanged with the new amount and saves, also when nothing changed.
/// The bounds are edit-time values and are not saved; the payload is the amount as a signed
/// 32-bit little-endian integer.
class Resource : public Saveable
{
public:
    static void Describe(engine::TypeBuilder<Resource>& type);

    int Maximum() const { return _maximum; }
    /// Sets the upper bound; neither clamps the amount nor saves.
    void SetMaximum(int value) { _maximum = value; }
    int Minimum() const { return _minimum; }

    int Amount() const { return _amount; }
    /// Clamps `value` to [minimum, maximum], raises OnValueChanged, saves.
    void SetAmount(int value);

    /// When amount < maximum: adds the increase clamped to [minimum, maximum] (so a negative
    /// increase counts as minimum) and writes the clamped sum. The sum is taken without
    /// overflow: it saturates at maximum.
    void Increase(int increaseAmount);
    /// When amount < maximum: writes Amount = maximum.
    void MaximumIncrease();
    /// When minimum < amount: writes Amount = amount - count (clamped, without overflow).
    void Decrease(int count);
    /// Writes Amount = minimum.
    void ResetValue();

    /// Writes the payload: the amount.
    void WriteData(BinaryWriter& bw) const override;
    /// Reads the payload into the amount as it is (no clamping, no save), then raises
    /// OnValueChanged with it.
    void ReadData(BinaryReader& reader) override;

    /// An edit-time change: writes Amount with the current amount (clamps, raises, saves).
    void OnValidate() override;

    /// Raised with the new amount after every write and after a load.
    engine::Event<int> OnValueChanged{"OnValueChanged"};

private:
    /// Clamps a wide value into the bounds, raises, saves.
    void Assign(std::int64_t value);

    int _maximum = std::numeric_limits<int>::max();
    int _minimum = 0;
    int _amount = 0;
};

} // namespace persistence
