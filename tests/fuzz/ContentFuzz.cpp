// The content loader on any file: a scene, a template, a data asset or the build list (chosen
// by the first byte), placed in a copy of the project's content so that it can refer to the real
// templates and assets. Loading either succeeds or throws a ContentError; any other exception,
// a crash, a stack overflow or a hang is a finding.

#include "FuzzFiles.h"
#include "FuzzFolder.h"
#include "app/AppRunner.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace
{
const char* const Files[] = {"fuzz/F.scene.json", "fuzz/F.template.json", "fuzz/F.asset.json", "build.json"};

const fuzz::FuzzFolder& Content()
{
    static const fuzz::FuzzFolder folder("content");
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    app::RegisterAllTypes();
    engine::Log::AddSink([](engine::LogLevel, const std::string&) {});
    std::filesystem::copy(TYPEDROP_CONTENT_DIR, Content().Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const std::size_t kind = data[0] % std::size(Files);
    fuzz::WriteFile(Content() / Files[kind], data + 1, size - 1);
    engine::ContentDatabase database(Content().Path(), engine::ContentMode::Check);
    try
    {
        switch (kind)
        {
            case 0:
            {
                engine::Scene scene("F", -1, false);
                database.BuildScene(Files[kind], scene);
                break;
            }
            case 1:
                database.LoadTemplate(Files[kind]);
                break;
            case 2:
                database.LoadAsset(Files[kind]);
                break;
            default:
                database.BuildList();
                break;
        }
    }
    catch (const engine::ContentError&)
    {
    }
    return 0;
}
