#include "engine/core/RuntimeContext.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

std::vector<int> Draws()
{
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
    {
        draws.push_back(engine::Random::Range(0, 1000000));
    }
    return draws;
}

/// What a run changes of its own state, as it stands.
struct RunReading
{
    int Frame;
    double GameTime;
    float TimeScale;
    int TargetFrameRate;
    bool QuitRequested;
    std::vector<int> Draws;
};

RunReading Read()
{
    return {engine::Time::FrameCount(),
            engine::Time::GameTimeExact(),
            engine::Time::TimeScale(),
            engine::Application::TargetFrameRate(),
            engine::Application::QuitRequested(),
            Draws()};
}

// The second of two runtimes made one after the other starts where the first did, whatever the
// first did to its clocks, its generator, its frame rate and its quit request.
TEST(RuntimeContextTest, EachRuntimeStartsItsRunAfresh)
{
    RunReading first{};
    {
        engine::Runtime runtime;
        first = Read();
        engine::Time::SetTimeScale(0.5f);
        runtime.RunFor(1.0f);
        engine::Application::SetTargetFrameRate(30);
        engine::Application::Quit();
        Draws();
    }
    engine::Runtime runtime;
    const RunReading second = Read();
    EXPECT_EQ(second.Frame, 0);
    EXPECT_EQ(second.GameTime, 0.0);
    EXPECT_EQ(second.TimeScale, 1.0f);
    EXPECT_EQ(second.TargetFrameRate, first.TargetFrameRate);
    EXPECT_FALSE(second.QuitRequested);
    EXPECT_EQ(second.Draws, first.Draws) << "the generator starts at the same seed, not where the first run left it";
}

// A seed given outside every runtime (the command line's) is where a runtime's generator starts;
// the draws inside leave the outside generator where it was.
TEST(RuntimeContextTest, ARuntimeStartsAtTheSeedGivenOutsideAndLeavesTheOutsideGeneratorAsItWas)
{
    engine::Random::Seed(77);
    const std::vector<int> fromSeed = Draws();
    const std::vector<int> further = Draws();

    engine::Random::Seed(77);
    std::vector<int> inside;
    {
        engine::Runtime runtime;
        inside = Draws();
        Draws();
    }
    EXPECT_EQ(inside, fromSeed);
    EXPECT_EQ(Draws(), fromSeed) << "the outside generator has not moved";
    EXPECT_EQ(Draws(), further);
    engine::Random::Seed(engine::Random::DefaultSeed);
}

// Sinks and a trace writer set up before a runtime hear it; those a run adds go with it.
TEST(RuntimeContextTest, SinksAndWritersFromOutsideHearTheRunAndTheRunsOwnGoWithIt)
{
    engine::LogCapture outside;
    std::vector<nlohmann::json> outsideTrace;
    engine::Trace::SetWriter([&](const std::string& line) { outsideTrace.push_back(nlohmann::json::parse(line)); });
    std::vector<std::string> heardInside;
    std::vector<std::string> tracedInside;
    {
        engine::Runtime runtime;
        runtime.Frame();
        engine::Log::Info("in the run");
        // Added by the run and never removed: it goes with the run.
        engine::Log::AddSink([&](engine::LogLevel, const std::string& text) { heardInside.push_back(text); });
        engine::Log::Info("in the run, with a sink of its own");
        engine::Trace::SetWriter([&](const std::string& line) { tracedInside.push_back(line); });
        engine::Trace::Record("probe", {{"where", "inside"}});
    }
    engine::Log::Info("after the run");
    engine::Trace::Record("probe", {{"where", "after"}});
    engine::Trace::SetWriter(nullptr);

    std::vector<std::string> heardOutside;
    for (const auto& line : outside.Lines())
    {
        heardOutside.push_back(line.Text);
    }
    EXPECT_EQ(heardOutside,
              (std::vector<std::string>{"in the run", "in the run, with a sink of its own", "after the run"}));
    EXPECT_EQ(heardInside, std::vector<std::string>{"in the run, with a sink of its own"});
    ASSERT_EQ(tracedInside.size(), 1u) << "the run's own writer takes the run's lines and nothing after it";
    EXPECT_EQ(nlohmann::json::parse(tracedInside[0])["frame"], 1) << "stamped with the run's own clock";
    std::vector<std::string> kinds;
    for (const auto& line : outsideTrace)
    {
        kinds.push_back(line["kind"].get<std::string>() + ":" + line.value("text", line.value("where", "")));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"log:in the run", "log:in the run, with a sink of its own",
                                               "log:after the run", "probe:after"}));
}

// Objects that outlive a run (a template's, kept by content for the next run) are no longer filed
// once the run ends: the next run does not find them, and freeing them later is safe.
TEST(RuntimeContextTest, ComponentsOfARunAreUnfiledWhenItEndsAndTheNextRunFindsOnlyItsOwn)
{
    auto keptStore = std::make_unique<engine::Scene>("Store", -1, false);
    engine::Transform* kept = nullptr;
    {
        engine::Runtime runtime;
        kept = &keptStore->CreateGameObject("Kept").GetTransform();
        const auto& filed = engine::ComponentIndex::OfType(kept->TypeNumber());
        EXPECT_NE(std::find(filed.begin(), filed.end(), kept), filed.end());
    }
    engine::Runtime runtime;
    engine::Transform& own = runtime.ActiveScene().CreateGameObject("Own").GetTransform();
    const auto& filed = engine::ComponentIndex::OfType(own.TypeNumber());
    EXPECT_EQ(filed, std::vector<engine::Component*>{static_cast<engine::Component*>(&own)});
    keptStore.reset();
    EXPECT_EQ(engine::ComponentIndex::OfType(own.TypeNumber()),
              std::vector<engine::Component*>{static_cast<engine::Component*>(&own)});
}

} // namespace
