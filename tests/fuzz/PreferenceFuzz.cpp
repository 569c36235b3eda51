// The preference store on any prefs.json: reading never fails or crashes (a damaged store is
// moved aside and the values start from defaults), and the store then writes and reads back.

#include "FuzzFiles.h"
#include "FuzzFolder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::FuzzFolder folder("prefs");
    static const int quiet = engine::Log::AddSink([](engine::LogLevel, const std::string&) {});
    (void)quiet;
    engine::Application::SetPersistentDataPath(folder.Path());
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        std::filesystem::remove_all(entry.path());
    }
    fuzz::WriteFile(engine::PreferenceStore::FilePath(), data, size);

    engine::PreferenceStore::Reload();
    engine::PreferenceStore::GetInt("levelindex", -7);
    engine::PreferenceStore::HasKey("CurrentLevel");
    engine::PreferenceStore::SetInt("levelindex", 42);
    engine::PreferenceStore::Reload();
    if (engine::PreferenceStore::GetInt("levelindex", 0) != 42)
    {
        fuzz::Broken("a value written after reading a store does not read back");
    }
    return 0;
}
