#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/LetterData.h"

#include <vector>

namespace game
{

/// Turns raw key codes arriving on OnKeyPressed into SpawnLetter with the matching letter,
/// through the shared alphabet it fills when created.
class LetterSpawnHandler : public engine::Component
{
public:
    void HandleKeyPress(int keyCode);

    static void Describe(engine::TypeBuilder<LetterSpawnHandler>& type)
    {
        type.Field("_lettersData", &LetterSpawnHandler::_lettersData);
    }

protected:
    void Awake() override { InitAlphabet(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitAlphabet();

    std::vector<engine::Ref<LetterData>> _lettersData;
};

} // namespace game
