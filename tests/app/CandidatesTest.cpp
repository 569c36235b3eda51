#include "app/Candidates.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace
{
using testing_support::ScratchFolder;

// Word lists overlap (a bigger list repeats the smaller ones): each word comes once, where its
// first list has it, and only plain lower-case words are kept.
TEST(CandidatesTest, WordListsAreMergedInOrderWithEachWordOnce)
{
    ScratchFolder scratch;
    const auto common = scratch.Write("common", "the\nand\nI\nit's\n");
    const auto more = scratch.Write("more", "and\ncafé\nZebra\nstone\nthe\n\nrope\n");
    EXPECT_EQ(app::ReadWordLists({common, more}), (std::vector<std::string>{"the", "and", "stone", "rope"}));
}

TEST(CandidatesTest, AnUnreadableListIsNamed)
{
    ScratchFolder scratch;
    const auto common = scratch.Write("common", "the\n");
    try
    {
        app::ReadWordLists({common, scratch.Path() / "missing"});
        FAIL() << "a missing list was read";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find((scratch.Path() / "missing").string()), std::string::npos) << e.what();
    }
}

// A list that cannot give a single word is refused, named, rather than rating on patterns alone.
TEST(CandidatesTest, AListWithoutAUsableWordIsRefused)
{
    ScratchFolder scratch;
    const auto common = scratch.Write("common", "the\n");
    for (const auto& bad :
         {scratch.Write("names", "Anna\nit's\n\n"), scratch.Path(), std::filesystem::path("/dev/null")})
    {
        try
        {
            app::ReadWordLists({common, bad});
            ADD_FAILURE() << bad << " was accepted";
        }
        catch (const app::WordListError& e)
        {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
}

} // namespace
