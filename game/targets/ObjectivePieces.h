#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

#include <array>

namespace game
{

/// The three pieces of a square target (upper, right, left) and their world poses as first
/// seen: the steps both piece animations share. Pieces move outwards in their parent's
/// space: the upper one along +y, the right one along +x, the left one along -x.
class ObjectivePieces
{
public:
    static constexpr float BobTime = 0.6f;
    static constexpr float BlowDistance = 30.0f;
    static constexpr float BlowTime = 1.0f;

    /// Records the world position and rotation of each piece.
    void Cache(const engine::Ref<engine::Transform>& up, const engine::Ref<engine::Transform>& right,
               const engine::Ref<engine::Transform>& left);
    /// Puts each piece (and, when given, its twin) back at its recorded pose.
    void Restore(const std::array<engine::Transform*, 3>& twins = {}) const;
    /// Endless yoyo of each piece outwards by `offset`, 0.6 s each way, linear.
    void Bob(float offset) const;
    /// One-off move of each piece 30 units outwards over 1 s, linear.
    void BlowApart() const;
    /// Kills the pieces' tweens where they stand.
    void Stop() const;

private:
    std::array<engine::Ref<engine::Transform>, 3> _pieces;
    std::array<engine::Vector3, 3> _positions{};
    std::array<engine::Quaternion, 3> _rotations{};
};

} // namespace game
