#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game
{

/// The knock of a letter part hitting something: louder the harder the hit, silent below
/// a gentle touch, and at most one every MinGapSeconds across all letters, so a pile of
/// letters settling does not roar.
class LetterImpactSound : public engine::Component
{
public:
    static constexpr float SilentBelow = 1.5f; // world units per second
    static constexpr float FullAt = 12.0f;
    static constexpr float MinGapSeconds = 0.06f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Describe(engine::TypeBuilder<LetterImpactSound>&) {}
};

} // namespace game
