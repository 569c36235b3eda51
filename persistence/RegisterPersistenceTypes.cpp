/*
 * Ties each class to the string that names it in the engine's registry; the strings are separate
 * from the C++ identifiers, so renaming a class leaves its registered name unchanged.
 */
#include "persistence/RegisterPersistenceTypes.h"

#include "engine/core/TypeBuilder.h"
#include "persistence/LevelIncreaser.h"
#include "persistence/LevelProgression.h"
#include "persistence/LevelTextViewer.h"
#include "persistence/Resource.h"

namespace persistence
{

void RegisterPersistenceTypes()
{
    engine::RegisterType<Resource>("Resource");
    engine::RegisterType<LevelProgression>("LevelProgression");
    engine::RegisterType<LevelIncreaser>("LevelIncreaser");
    engine::RegisterType<LevelTextViewer>("LevelTextViewer");
}

} // namespace persistence
