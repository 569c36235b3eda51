/*
 * Holds the shared movement of a three-piece target. Cache must run first, as it supplies both the
 * pieces and the poses that Restore returns them to. Bob and BlowApart go through MoveOut, which
 * turns a piece's index into a direction and tweens it from where it stands. Poses are recorded in
 * world space while the moves are made in local space.
 */
#include "game/targets/ObjectivePieces.h"

#include "engine/tween/Tweens.h"

namespace game
{
namespace
{
/// Upper, right, left: the axis and the sign of "outwards".
enum class Axis
{
    X,
    Y
};
// Both tables are indexed like _pieces, so the order upper, right, left must be the same in all
// three.
constexpr std::array<Axis, 3> Axes{Axis::Y, Axis::X, Axis::X};
constexpr std::array<float, 3> Signs{1.0f, 1.0f, -1.0f};

engine::Tween MoveOut(engine::Transform& piece, std::size_t i, float distance, float duration)
{
    // The target is worked out once, from the present local position. A left piece at local x 2
    // blown apart by 30 heads for 2 - 30 = -28. Starting from a displaced piece shifts the whole
    // move, so put pieces back with Restore first where the resting place matters.
    engine::Vector3 local = piece.LocalPosition();
    float by = Signs[i] * distance;
    engine::Tween tween = Axes[i] == Axis::Y ? engine::Tweens::LocalMoveY(piece, local.y + by, duration)
                                             : engine::Tweens::LocalMoveX(piece, local.x + by, duration);
    tween.SetEase(engine::Ease::Linear);
    return tween;
}
} // namespace

void ObjectivePieces::Cache(const engine::Ref<engine::Transform>& up, const engine::Ref<engine::Transform>& right,
                            const engine::Ref<engine::Transform>& left)
{
    _pieces = {up, right, left};
    for (std::size_t i = 0; i < _pieces.size(); ++i)
    {
        // A piece that is not assigned is skipped here and in the moves, so a target may have
        // fewer than three.
        if (_pieces[i])
        {
            _positions[i] = _pieces[i]->Position();
            _rotations[i] = _pieces[i]->Rotation();
        }
    }
}

void ObjectivePieces::Restore(const std::array<engine::Transform*, 3>& twins) const
{
    for (std::size_t i = 0; i < _pieces.size(); ++i)
    {
        // The twin takes the pose recorded for the coloured piece, so both sets line up. By
        // default the twins are null and only the pieces move.
        for (engine::Transform* t : {_pieces[i].Get(), twins[i]})
        {
            if (t != nullptr)
            {
                t->SetPosition(_positions[i]);
                t->SetRotation(_rotations[i]);
            }
        }
    }
}

void ObjectivePieces::Bob(float offset) const
{
    for (std::size_t i = 0; i < _pieces.size(); ++i)
    {
        if (_pieces[i])
        {
            // Yoyo returns each piece to its starting place on every second leg, so the bobbing
            // does not drift.
            MoveOut(*_pieces[i], i, offset, BobTime).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void ObjectivePieces::BlowApart() const
{
    for (std::size_t i = 0; i < _pieces.size(); ++i)
    {
        if (_pieces[i])
        {
            MoveOut(*_pieces[i], i, BlowDistance, BlowTime);
        }
    }
}

void ObjectivePieces::Stop() const
{
    for (const auto& piece : _pieces)
    {
        if (piece && engine::Tweens::IsTweening(*piece))
        {
            engine::Tweens::Kill(*piece);
        }
    }
}

} // namespace game
