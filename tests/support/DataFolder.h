#pragma once

#include "engine/core/Application.h"
#include "tests/support/ScratchFolder.h"

namespace testing_support
{

/// A scratch folder that is the engine's persistent data folder for as long as the object lives.
/// The destructor puts the data folder back to the default before the folder is removed, so no
/// later test saves into, or reads from, a folder that no longer exists.
class DataFolder : public ScratchFolder
{
public:
    DataFolder() { engine::Application::SetPersistentDataPath(Path()); }
    // Runs before the base class removes the folder.
    ~DataFolder() { engine::Application::SetPersistentDataPath({}); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

} // namespace testing_support
