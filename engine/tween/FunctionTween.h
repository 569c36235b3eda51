#pragma once

#include "engine/tween/ValueTween.h"

#include <functional>
#include <utility>

namespace engine
{

/// A tween of any value read and written through a getter and a setter, which are only
/// called while the owner object lives. The value travels as a Vector3 (a float in x, a
/// Vector2 in x and y).
class FunctionTween final : public ValueTween
{
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    FunctionTween(Object& owner, Getter getter, Setter setter, Vector3 end, float duration)
        : ValueTween(owner, end, duration, ValueMode::Straight), _getter(std::move(getter)), _setter(std::move(setter))
    {
    }

protected:
    Vector3 Read() const override { return _getter(); }
    void Write(Vector3 value) override { _setter(value); }

private:
    Getter _getter;
    Setter _setter;
};

} // namespace engine
