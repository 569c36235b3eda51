/*
 * Tests the replacing of a file by way of a temporary one: the target must hold either the whole
 * old contents or the whole new ones, whatever goes wrong between. Each test works in a scratch
 * folder of its own and often lists that folder afterwards, so that a forgotten temporary file
 * shows up. Failures are provoked by a throwing callback, a folder in the way, a full disk and a
 * read-only one. Other tests plant links, FIFOs and leftovers under the names the writer uses. The
 * last one covers writing in place, where no replacement may happen.
 */
#include "engine/prefs/AtomicFile.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/SmallDisk.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using engine::AtomicFile;
using testing_support::ScratchFolder;
using testing_support::SmallDisk;

TEST(AtomicFileTest, ReplacesTheWholeFile)
{
    ScratchFolder folder;
    const auto target = folder / "store.json";
    AtomicFile::WriteAll(target, "first version, longer than the second");
    AtomicFile::WriteAll(target, "second");
    // Writing over the old bytes without cutting the file would leave the tail of the longer first
    // version behind the new text.
    EXPECT_EQ(ScratchFolder::Read(target), "second");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"store.json"});
}

TEST(AtomicFileTest, AWriteThatFailsPartWayLeavesTheOldFile)
{
    ScratchFolder folder;
    const auto target = folder / "store.json";
    AtomicFile::WriteAll(target, "old and whole");

    bool wrotePart = false;
    EXPECT_THROW(AtomicFile::Replace(target,
                                     [&](AtomicFile::Writer& temp)
                                     {
                                         temp.Write("new but only ha");
                                         // The size is taken while the callback still runs, which
                                         // proves that the bytes had reached the temporary file
                                         // before the throw. Without it the test could pass with
                                         // nothing written at all.
                                         wrotePart = std::filesystem::file_size(temp.Path()) > 0;
                                         throw std::runtime_error("disk pulled out");
                                     }),
                 std::runtime_error);

    EXPECT_TRUE(wrotePart);
    EXPECT_EQ(ScratchFolder::Read(target), "old and whole");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"store.json"}) << "the partial temporary file is removed";
}

TEST(AtomicFileTest, CreatesMissingFoldersAndNamesTheFileOnFailure)
{
    ScratchFolder folder;
    AtomicFile::WriteAll(folder / "a" / "b" / "c.txt", "deep");
    EXPECT_EQ(ScratchFolder::Read(folder / "a" / "b" / "c.txt"), "deep");

    // A folder in the way of the temporary file: the error names it, the target is not made.
    std::filesystem::create_directories(AtomicFile::TempPathFor(folder / "none.txt") / "inside");
    try
    {
        AtomicFile::WriteAll(folder / "none.txt", "x");
        FAIL() << "expected an error";
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        // path1 is the path the failed operation was about, here the temporary name and not the
        // target.
        EXPECT_EQ(e.path1(), AtomicFile::TempPathFor(folder / "none.txt"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "none.txt"));
    // The folder in the way is not empty, and making room for the temporary file must not delete a
    // whole tree.
    EXPECT_TRUE(std::filesystem::exists(AtomicFile::TempPathFor(folder / "none.txt") / "inside"));
}

// Whatever was left under the temporary file's name is removed, never written through: a
// link planted there must not carry the contents outside the folder.
TEST(AtomicFileTest, ALeftoverUnderTheTemporaryNameIsNeverFollowed)
{
    ScratchFolder folder;
    const auto outside = folder / "outside";
    const auto data = folder / "data";
    std::filesystem::create_directories(data);
    const auto target = data / "prefs.json";
    const auto temp = AtomicFile::TempPathFor(target);
    // Each case puts something else under the temporary name before a write. Writing through the
    // first link would change a foreign file, and through the second would create one. Opening the
    // FIFO for writing would wait for a reader that never comes.
    const struct
    {
        const char* Name;
        std::function<void()> Plant;
    } leftovers[] = {
        {"a link to a file outside",
         [&]
         {
             ScratchFolder::WriteFile(outside, "theirs");
             std::filesystem::create_symlink(outside, temp);
         }},
        {"a link to a missing file outside", [&] { std::filesystem::create_symlink(outside, temp); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0); }},
        {"a file of a crash", [&] { ScratchFolder::WriteFile(temp, "half of a fi"); }},
    };
    for (const auto& leftover : leftovers)
    {
        SCOPED_TRACE(leftover.Name);
        leftover.Plant();
        AtomicFile::WriteAll(target, "ours");
        EXPECT_EQ(ScratchFolder::Read(target), "ours");
        EXPECT_FALSE(std::filesystem::is_symlink(target)) << "the target is a file of its own";
        // The expected text depends on whether the outside file exists. A write through the
        // dangling link would create it with "ours", which then fails against "theirs".
        EXPECT_EQ(ScratchFolder::Read(outside), std::filesystem::exists(outside) ? "theirs" : "");
        // symlink_status looks at the link itself. A plain exists(temp) follows links and would
        // report a dangling one as gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
        // Clears the way for the next case, as the second one needs the outside file to be
        // missing. Removing a file that is not there is no error.
        std::filesystem::remove(outside);
    }
}

// A link at the target itself is replaced by the new file; what it pointed to is untouched.
TEST(AtomicFileTest, ALinkAtTheTargetIsReplacedNotWrittenThrough)
{
    ScratchFolder folder;
    ScratchFolder::WriteFile(folder / "elsewhere", "theirs");
    std::filesystem::create_symlink(folder / "elsewhere", folder / "store.json");
    AtomicFile::WriteAll(folder / "store.json", "ours", AtomicFile::TempName::Unique);
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "store.json"));
    EXPECT_EQ(ScratchFolder::Read(folder / "store.json"), "ours");
    EXPECT_EQ(ScratchFolder::Read(folder / "elsewhere"), "theirs");
}

// Unique temporary files of a process that was killed are removed by the next replace; those
// of running processes and files that only look alike stay.
TEST(AtomicFileTest, UniqueLeftoversOfDeadProcessesAreRemoved)
{
    ScratchFolder folder;
    const pid_t dead = ::fork();
    // The child leaves by _exit, so it neither runs the test program's exit handlers nor flushes
    // output buffers copied from the parent.
    if (dead == 0)
    {
        ::_exit(0);
    }
    ASSERT_GT(dead, 0);
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // taken. Only after this call does the id belong to no process.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string self = std::to_string(::getpid());
    const std::string gone = std::to_string(dead);
    // Only the first name may go. The others differ in one point each: a running process, no last
    // part, an id that is not a number, and another target's name.
    for (const std::string& name :
         std::vector<std::string>{"out.tmp-" + gone + "-a1b2c3", "out.tmp-" + self + "-a1b2c3", "out.tmp-" + gone,
                                  "out.tmp-x-a1b2c3", "other.tmp-" + gone + "-a1b2c3"})
    {
        ScratchFolder::WriteFile(folder / name, "left");
    }
    // The name fits a leftover of the dead process, but it is a folder, and folders are kept.
    std::filesystem::create_directory(folder / ("out.tmp-" + gone + "-d4e5f6"));

    AtomicFile::WriteAll(folder / "out", "new", AtomicFile::TempName::Unique);

    std::vector<std::string> kept{"other.tmp-" + gone + "-a1b2c3",
                                  "out",
                                  "out.tmp-" + gone,
                                  "out.tmp-" + gone + "-d4e5f6",
                                  "out.tmp-" + self + "-a1b2c3",
                                  "out.tmp-x-a1b2c3"};
    // The order depends on the digits of the two process ids, for example 1200 sorts before 950 as
    // text, so it cannot be fixed in the list above.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(folder.Files(), kept);
}

// On a full disk or a read-only folder the error is the system's own, the temporary file is
// gone and the old file is whole.
TEST(AtomicFileTest, AFullOrReadOnlyDiskReportsItsErrorAndLeavesNothing)
{
    ScratchFolder folder;
    SmallDisk disk(folder / "disk", 64 * 1024);
    if (!disk.Mounted())
    {
        GTEST_SKIP() << disk.Reason();
    }
    const auto target = folder / "disk" / "store.json";
    // Written while there is still room, so that the failures below have an old file to preserve.
    AtomicFile::WriteAll(target, "old and whole");
    const std::string large(8192, 'x');

    disk.Fill();
    try
    {
        AtomicFile::WriteAll(target, large);
        ADD_FAILURE() << "expected an error on a full disk";
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        EXPECT_EQ(e.code(), std::errc::no_space_on_device) << e.what();
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ScratchFolder::Read(target), "old and whole");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(target)));
    // Room is made first, so the next failure can only come from the read-only state.
    disk.Empty();

    ASSERT_TRUE(disk.SetReadOnly(true));
    try
    {
        AtomicFile::WriteAll(target, large);
        ADD_FAILURE() << "expected an error on a read-only disk";
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        EXPECT_EQ(e.code(), std::errc::read_only_file_system) << e.what();
    }
    EXPECT_EQ(ScratchFolder::Read(target), "old and whole");
    ASSERT_TRUE(disk.SetReadOnly(false));
    // The same contents that failed twice now go through, so the earlier failures left nothing
    // behind that blocks a later write.
    AtomicFile::WriteAll(target, large);
    EXPECT_EQ(ScratchFolder::Read(target), large);
}

// A device or a FIFO is written to in place.
TEST(AtomicFileTest, WritesInPlaceIntoAFifo)
{
    ScratchFolder folder;
    const auto fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    // Opening one end of a FIFO waits for the other end, so reader and writer need separate
    // threads; on one thread the test would hang.
    std::thread reader([&] { got = ScratchFolder::Read(fifo); });
    AtomicFile::WriteInPlace(fifo, "through the pipe");
    // The reader finishes once the writer has closed its end. Joining before the check also makes
    // it safe to look at what the other thread stored.
    reader.join();
    EXPECT_EQ(got, "through the pipe");
    // Replacing by rename would have left a regular file under this name.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}
} // namespace
