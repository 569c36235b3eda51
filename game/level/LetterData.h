#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game
{

/// One key of the on-screen keyboard: its key code, the letter shape it spawns, the width
/// of that shape in dots of the typing row and the picture shown on the key.
class LetterData : public engine::Asset
{
public:
    /// Key code of the key; 32 marks the space key.
    int Key = 0;
    /// The letter template spawned for this key; its root carries a Letter pointing back here.
    engine::Ref<engine::Template> LetterTemplate;
    /// Width of the letter in dots.
    int LetterSpace = 2;

    const std::string& LetterSprite() const { return _letterSprite; }

    static void Describe(engine::TypeBuilder<LetterData>& type)
    {
        type.Field("Key", &LetterData::Key)
            .Field("LetterTemplate", &LetterData::LetterTemplate)
            .Field("LetterSpace", &LetterData::LetterSpace)
            .Field("_letterSprite", &LetterData::_letterSprite)
            .NamingFile(std::string(engine::PictureFile) + " for the key's face");
    }

private:
    std::string _letterSprite;
};

} // namespace game
