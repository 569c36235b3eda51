#include "persistence/Resource.h"

namespace persistence
{
namespace
{
/// Clamps like the engine's Mathf.Clamp: below the minimum gives the minimum, else above
/// the maximum gives the maximum (so a minimum above the maximum wins for small values).
std::int64_t Clamp(std::int64_t value, std::int64_t minimum, std::int64_t maximum)
{
    if (value < minimum)
    {
        return minimum;
    }
    return value > maximum ? maximum : value;
}
} // namespace

void Resource::Describe(engine::TypeBuilder<Resource>& type)
{
    type.Field("maximum", &Resource::_maximum)
        .Field("minimum", &Resource::_minimum)
        .Field("amount", &Resource::_amount);
}

void Resource::Assign(std::int64_t value)
{
    _amount = static_cast<int>(Clamp(value, _minimum, _maximum));
    OnValueChanged.Raise(_amount);
    Save();
}

void Resource::SetAmount(int value)
{
    Assign(value);
}

void Resource::Increase(int increaseAmount)
{
    if (_amount < _maximum)
    {
        // Summed in 64 bits: the clamped increase may reach the int range's top.
        Assign(std::int64_t{_amount} + Clamp(increaseAmount, _minimum, _maximum));
    }
}

void Resource::MaximumIncrease()
{
    if (_amount < _maximum)
    {
        Assign(_maximum);
    }
}

void Resource::Decrease(int count)
{
    if (_minimum < _amount)
    {
        Assign(std::int64_t{_amount} - count);
    }
}

void Resource::ResetValue()
{
    Assign(_minimum);
}

void Resource::WriteData(BinaryWriter& bw) const
{
    bw.WriteInt32(_amount);
}

void Resource::ReadData(BinaryReader& reader)
{
    _amount = reader.ReadInt32();
    OnValueChanged.Raise(_amount);
}

void Resource::OnValidate()
{
    Assign(_amount);
}

} // namespace persistence
