#include "RunFixture.h"
#include "app/AppRunner.h"
#include "app/Solver.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace
{
using apptest::Scratch;

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        ++count;
    }
    return count;
}

// A run leaves nothing behind in the log: after two runs in one process a warning reaches the
// terminal once, not once per run.
TEST(InProcessRunTest, ARunTakesItsTerminalLogOutputAwayWhenItEnds)
{
    Scratch scratch;
    std::string error;
    const auto options =
        app::ParseCommandLine({"--headless", "--seconds", "0.1", "--level", "1", "--content",
                               apptest::ProjectContent().string(), "--data-dir", (scratch / "data").string()},
                              error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(app::RunGame(*options), app::ExitOk);
    ASSERT_EQ(app::RunGame(*options), app::ExitOk);

    testing::internal::CaptureStderr();
    engine::Log::Warning("after the runs");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(err, "after the runs"), 1u) << err;
}

// A solution the disk does not take is an error, not a file reported as written: the text is
// small enough to wait in the stream's buffer until the file is closed.
TEST(InProcessRunTest, ASolutionThatCannotBeWrittenOutIsReportedAsAFailure)
{
    Scratch scratch;
    std::filesystem::create_directories(scratch / "solutions");
    std::filesystem::create_symlink("/dev/full", scratch / "solutions" / "level-0.script");
    app::SolveReport report;
    app::LevelRating rating;
    rating.Best = app::Win{"tea", 1.0, true};
    report.Levels.push_back(rating);
    EXPECT_THROW(app::WriteSolutions(report, scratch.Path()), std::runtime_error);
}

} // namespace
