#pragma once

namespace persistence
{

/// Registers the persistence layer's asset and component types with the engine's type
/// registry, so content can create them and set their fields: Resource (maximum, minimum,
/// amount), LevelProgression (currentLevel), LevelIncreaser (lp), LevelTextViewer
/// (levelProgression).
void RegisterPersistenceTypes();

} // namespace persistence
