/*
 * Sets up a runtime for the frame's tests, turns plain builder functions into its build list and
 * steps it frame by frame. The constructor registers the types before it makes the runtime, and
 * TearDown destroys that runtime before it judges the log.
 */
#include "tests/frame/FrameFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RegisterUiTypes.h"
#include "frame/EventManager.h"
#include "frame/RegisterFrameTypes.h"
#include "tests/support/RunEndWarnings.h"

namespace frame::test
{
FrameFixture::FrameFixture()
{
    engine::RegisterCoreTypes();
    engine::RegisterUiTypes();
    RegisterFrameTypes();
    _runtime = std::make_unique<engine::Runtime>();
}

void FrameFixture::TearDown()
{
    // Goes first, so that messages logged while the scenes unload are part of the checks below.
    _runtime.reset();
    EXPECT_EQ(testing_support::LeftSubscribed(_log), std::vector<std::string>{})
        << "hub events still subscribed after the unload";
    if (!_allowLogErrors)
    {
        for (const auto& line : _log.Lines())
        {
            EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
        }
    }
}

void FrameFixture::SetScenes(std::vector<SceneBuilder> builders)
{
    std::vector<engine::SceneEntry> entries;
    for (std::size_t i = 0; i < builders.size(); ++i)
    {
        // The builder is copied into the entry, since the list outlives this call. Builders create
        // their objects in the active scene, so the Scene argument is not needed.
        entries.push_back({"Scene" + std::to_string(i), [build = builders[i]](engine::Scene&) { build(); }});
    }
    _runtime->SetBuildList(std::move(entries));
}

void FrameFixture::SetScenes(int count, const std::function<void(int)>& builder)
{
    std::vector<SceneBuilder> builders;
    for (int i = 0; i < count; ++i)
    {
        // Both are captured by value: the index changes with each turn, and the lambda runs long
        // after this function has returned.
        builders.push_back([builder, i] { builder(i); });
    }
    SetScenes(std::move(builders));
}

void FrameFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        _runtime->Frame(FrameTime);
    }
}

int FrameFixture::ActiveIndex() const
{
    return engine::SceneManager::GetActiveScene().BuildIndex();
}

} // namespace frame::test
