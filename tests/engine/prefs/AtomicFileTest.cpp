/*
 * Checks that a file is either replaced whole or left as it was. AtomicFile::Replace hands a
 * writer callback the path of a temporary file, and WriteAll is used for plain text. Each test
 * looks at the target's contents, the folder's listing or both, so leftovers show up as well as
 * wrong text.
 */
#include "engine/prefs/AtomicFile.h"

#include "tests/support/ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
using engine::AtomicFile;
using testing_support::ScratchFolder;

TEST(AtomicFileTest, ReplacesTheWholeFile)
{
    ScratchFolder folder;
    const auto target = folder / "store.json";
    // The first text is the longer one, so writing over it in place without truncating would leave
    // its tail behind.
    AtomicFile::WriteAll(target, "first version, longer than the second");
    AtomicFile::WriteAll(target, "second");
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
                                     [&](const std::filesystem::path& temp)
                                     {
                                         std::ofstream out(temp, std::ios::binary);
                                         out << "new but only ha";
                                         // Pushes the buffered text to the file; without it
                                         // file_size could still be 0 and the test would not prove
                                         // that a part was written.
                                         out.flush();
                                         wrotePart = std::filesystem::file_size(temp) > 0;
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
    // Neither a nor b exists yet, so WriteAll has to create both levels.
    AtomicFile::WriteAll(folder / "a" / "b" / "c.txt", "deep");
    EXPECT_EQ(ScratchFolder::Read(folder / "a" / "b" / "c.txt"), "deep");

    // A writer that makes no file: the flush step reports the temporary file by name.
    try
    {
        AtomicFile::Replace(folder / "none.txt", [](const std::filesystem::path&) {});
        // Reached only if Replace did not throw; FAIL then leaves the test.
        FAIL() << "expected an error";
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        EXPECT_EQ(e.path1(), AtomicFile::TempPathFor(folder / "none.txt"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "none.txt"));
}
} // namespace
