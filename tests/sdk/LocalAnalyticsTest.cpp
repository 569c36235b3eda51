/*
 * Checks that each analytics call ends up both as one JSON line in a file of the data folder and
 * as one trace entry. The fixture redirects the data folder, captures the log and installs a trace
 * writer that collects the analytics entries, so a test makes calls and then compares file, trace
 * and log. The later tests prepare a file from an earlier run, one cut off in the middle of a
 * line, and one that cannot be opened.
 */
#include "sdk/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "tests/support/DataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace sdk
{
namespace
{

// Reads in binary mode so that a comparison sees the exact bytes, including whether the last line
// ends in a newline.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> Lines(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
    {
        // With exceptions turned off, a broken line becomes a discarded value instead of ending
        // the test, and it still counts as a line.
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

class LocalAnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Trace::SetWriter(
            [this](const std::string& line)
            {
                auto entry = nlohmann::json::parse(line);
                if (entry["kind"] == "analytics")
                {
                    _trace.push_back(entry);
                }
            });
    }
    // The writer captures this fixture, so it has to be taken out before the fixture is destroyed.
    void TearDown() override { engine::Trace::SetWriter(nullptr); }

    void SendStartUp()
    {
        _analytics.SetBuildVersion("1.6");
        _analytics.Initialize();
        _analytics.AddProgressionEvent(ProgressionStatus::Start, "Level_001");
    }

    // Members are built in this order and destroyed in reverse, so the data folder is redirected
    // before _analytics exists and outlives it.
    testing_support::DataFolder _data;
    engine::LogCapture _log;
    LocalAnalytics _analytics;
    std::vector<nlohmann::json> _trace;
};

TEST_F(LocalAnalyticsTest, EveryCallIsOneLineOfTheFileAndOneTraceEntry)
{
    SendStartUp();
    _analytics.AddProgressionEvent(ProgressionStatus::Complete, "Level_001");
    _analytics.AddProgressionEvent(ProgressionStatus::Fail, "Level_002");
    std::vector<nlohmann::json> expected = {
        {{"call", "build_version"}, {"version", "1.6"}},
        {{"call", "initialize"}},
        {{"call", "progression"}, {"status", "start"}, {"name", "Level_001"}},
        {{"call", "progression"}, {"status", "complete"}, {"name", "Level_001"}},
        {{"call", "progression"}, {"status", "fail"}, {"name", "Level_002"}},
    };
    EXPECT_EQ(Lines(_data / LocalAnalytics::FileName), expected);
    // The loop below indexes _trace, so a wrong size has to end the test here.
    ASSERT_EQ(_trace.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(_trace[i]["kind"], "analytics");
        EXPECT_EQ(_trace[i]["call"], expected[i]["call"]);
    }
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(LocalAnalyticsTest, ASecondRunAppendsToTheFile)
{
    SendStartUp();
    LocalAnalytics next;
    next.Initialize();
    EXPECT_EQ(Lines(_data / LocalAnalytics::FileName).size(), 4u);
}

TEST_F(LocalAnalyticsTest, AFileEndingInAPartialLineGetsTheNextCallOnALineOfItsOwn)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Initialize appends to it.
    std::ofstream(_data / LocalAnalytics::FileName, std::ios::binary) << "{\"call\":\"initialize\"}\n{\"call\":\"prog";
    _analytics.Initialize();
    std::string text = ReadAll(_data / LocalAnalytics::FileName);
    EXPECT_EQ(text, "{\"call\":\"initialize\"}\n{\"call\":\"prog\n{\"call\":\"initialize\"}\n");
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "partial line"));
}

TEST_F(LocalAnalyticsTest, AnUnwritableFileIsReportedOnceAndTheCallsStillReachTheTrace)
{
    // A folder with the file's name makes opening it fail even for root, whom file permissions
    // would not stop.
    std::filesystem::create_directories(_data / LocalAnalytics::FileName);
    SendStartUp();
    int warnings = 0;
    for (const auto& line : _log.Lines())
    {
        warnings +=
            line.Level == engine::LogLevel::Warning && line.Text.find(LocalAnalytics::FileName) != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(_trace.size(), 3u);

    // Once the file can be written again, calls go to it and a later failure warns again.
    std::filesystem::remove(_data / LocalAnalytics::FileName);
    _analytics.Initialize();
    // One line, not four: the three calls made while the file could not be written are not added
    // later.
    EXPECT_EQ(Lines(_data / LocalAnalytics::FileName).size(), 1u);
}

} // namespace
} // namespace sdk
