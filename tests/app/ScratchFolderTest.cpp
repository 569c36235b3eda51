/*
 * Plants folders named after a finished process, a running one and two near misses, then makes an
 * app::ScratchFolder beside them and checks which it removes and that its own folder goes with it.
 */
#include "app/ScratchFolder.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// A killed solver leaves its folder of plays behind; the next run removes the ones of processes
// that are gone, and only those.
TEST(AppScratchFolderTest, FoldersOfKilledProcessesAreRemoved)
{
    testing_support::ScratchFolder base;
    const pid_t dead = ::fork();
    if (dead == 0)
    {
        ::_exit(0);
    }
    ASSERT_GT(dead, 0);
    // Waiting reaps the child; until then it is a zombie whose process ID still exists and could
    // pass for a running one.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string gone = "typedrop-solve-" + std::to_string(dead);
    // The parent outlives this test's calls and is another process, so its folder has to stay.
    const std::string running = "typedrop-solve-" + std::to_string(::getppid());
    base.Write(gone + "/level/prefs.json", "{}");
    base.Write(running + "/level/prefs.json", "{}");
    base.Write("typedrop-solve-x/keep", "mine");
    base.Write("other-" + std::to_string(dead) + "/keep", "mine");

    {
        app::ScratchFolder scratch("typedrop-solve", base.Path());
        EXPECT_TRUE(std::filesystem::is_directory(scratch.Path()));
        EXPECT_FALSE(std::filesystem::exists(base / gone));
        EXPECT_TRUE(std::filesystem::exists(base / running));
        EXPECT_TRUE(std::filesystem::exists(base / "typedrop-solve-x"));
        EXPECT_TRUE(std::filesystem::exists(base / ("other-" + std::to_string(dead))));
    }
    EXPECT_FALSE(std::filesystem::exists(base / ("typedrop-solve-" + std::to_string(::getpid()))));
}

} // namespace
