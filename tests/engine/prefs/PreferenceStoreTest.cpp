/*
 * Tests the integer preferences that are kept as one JSON object in the engine's data folder. The
 * store is static and so shared by all tests; Reload makes it forget what it holds, and the next
 * access reads the file again. Most tests change a value or plant a file, call Reload, and then
 * compare what the getters, the log and the folder listing say. The failure cases separate a
 * damaged file, which is moved aside, from something that cannot be read, which stays where it is.
 * When a write fails, the value must live on in memory.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/prefs/AtomicFile.h"
#include "tests/support/DataFolder.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Unprivileged.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace
{
using engine::PreferenceStore;
using testing_support::ScratchFolder;

/// Points the engine's data folder at a scratch folder for one test and back afterwards.
class PreferenceStoreTest : public ::testing::Test
{
protected:
    // Values from an earlier test would otherwise still be held in memory. The file is read at the
    // first access and not here, so a test can still plant its own store file after this call.
    void SetUp() override { PreferenceStore::Reload(); }
    void TearDown() override { PreferenceStore::Reload(); }

    std::filesystem::path StoreFile() const { return _folder / PreferenceStore::FileName; }

    // As a member it is built before SetUp and destroyed after TearDown, so both Reload calls run
    // while the data folder is the scratch folder.
    testing_support::DataFolder _folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveANewStoreOnTheSameFolder)
{
    PreferenceStore::SetInt("levelindex", 7);
    PreferenceStore::SetInt("CurrentLevel", -3);
    PreferenceStore::SetInt("levelindex", 8); // the later write wins

    // Without this the getters would answer from memory and prove nothing about the file.
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 8);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 1), -3);
    EXPECT_TRUE(PreferenceStore::HasKey("CurrentLevel"));

    // The file itself holds the values, written whole.
    auto json = nlohmann::json::parse(ScratchFolder::Read(StoreFile()));
    EXPECT_EQ(json, (nlohmann::json{{"levelindex", 8}, {"CurrentLevel", -3}}));
    EXPECT_EQ(_folder.Files(), std::vector<std::string>{PreferenceStore::FileName}) << "no temporary file left";
}

TEST_F(PreferenceStoreTest, MissingKeyGivesTheDefault)
{
    PreferenceStore::SetInt("present", 5);
    // No fallback is treated specially, not even -1 or the largest int, so a caller may use any
    // number to mark a missing key.
    for (int fallback : {0, 1, -1, 2147483647})
    {
        EXPECT_EQ(PreferenceStore::GetInt("absent", fallback), fallback);
    }
    EXPECT_FALSE(PreferenceStore::HasKey("absent"));
    EXPECT_FALSE(PreferenceStore::HasKey("Present")) << "keys are case-sensitive";
    EXPECT_EQ(PreferenceStore::GetInt("present", 0), 5);
}

TEST_F(PreferenceStoreTest, DeletionsAreStoredToo)
{
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::SetInt("b", 2);
    PreferenceStore::DeleteKey("a");
    // Deleting a key that was never set does nothing and is not an error.
    PreferenceStore::DeleteKey("never-set");
    PreferenceStore::Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_EQ(PreferenceStore::GetInt("b", 0), 2);

    PreferenceStore::DeleteAll();
    PreferenceStore::Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("b"));
    // DeleteAll leaves a valid file with an empty object in it; the file itself is not removed.
    EXPECT_EQ(nlohmann::json::parse(ScratchFolder::Read(StoreFile())), nlohmann::json::object());
}

TEST_F(PreferenceStoreTest, ReadsAgainWhenTheDataFolderChanges)
{
    PreferenceStore::SetInt("levelindex", 4);

    ScratchFolder other;
    // There is no Reload here on purpose of the check: the store has to notice the new path by
    // itself and drop the values of the old folder.
    engine::Application::SetPersistentDataPath(other.Path());
    EXPECT_FALSE(PreferenceStore::HasKey("levelindex"));
    PreferenceStore::SetInt("levelindex", 9);

    engine::Application::SetPersistentDataPath(_folder.Path());
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 4);
    engine::Application::SetPersistentDataPath(other.Path());
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 9);
    // Points back before the second scratch folder is destroyed at the end of the test.
    engine::Application::SetPersistentDataPath(_folder.Path());
}

struct DamagedStoreCase
{
    // Also used as the last part of the test's name, where googletest allows no spaces or
    // punctuation.
    const char* Name;
    std::string Contents;
};

class DamagedStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedStoreCase>
{
};

TEST_P(DamagedStoreTest, StartsFromDefaultsWarnsAndMovesTheFileAside)
{
    ScratchFolder::WriteFile(StoreFile(), GetParam().Contents);
    // The capture has to start before the first getter, because that call reads the file and gives
    // the warning.
    engine::LogCapture log;

    // A damaged file is refused as a whole. The CutShort case has a readable levelindex of 4
    // before the break, yet the fallback 3 comes back.
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 3), 3);
    EXPECT_FALSE(PreferenceStore::HasKey("a"));

    // Two getters have run by now, but the file was read and reported only once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].Text.find(StoreFile().string()), std::string::npos) << log.Lines()[0].Text;

    std::filesystem::path aside = StoreFile();
    // The += adds the suffix to the file name itself, giving a neighbour such as
    // prefs.json.corrupt, where /= would add a folder level.
    aside += engine::AtomicFile::CorruptSuffix;
    EXPECT_EQ(ScratchFolder::Read(aside), GetParam().Contents) << "the damaged file is kept, unchanged";
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));

    // The store works on: a write makes a fresh, valid file, and no second warning comes.
    PreferenceStore::SetInt("levelindex", 1);
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Some cases are valid JSON that the store still refuses: an array, a text, a fraction and numbers
// outside int. 2147483648 is one above the largest int and would wrap to -2147483648 if merely cut
// to 32 bits, and the huge unsigned number would become -1.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedStoreTest,
    ::testing::Values(DamagedStoreCase{"Empty", ""}, DamagedStoreCase{"CutShort", "{\"levelindex\": 4, \"a\""},
                      DamagedStoreCase{"NotJson", "\x01\x02garbage"}, DamagedStoreCase{"Array", "[1, 2]"},
                      DamagedStoreCase{"TextValue", "{\"a\": \"7\"}"}, DamagedStoreCase{"Fraction", "{\"a\": 1.5}"},
                      DamagedStoreCase{"TooLarge", "{\"a\": 2147483648}"},
                      DamagedStoreCase{"TooSmall", "{\"a\": -2147483649}"},
                      DamagedStoreCase{"HugeUnsigned", "{\"a\": 18446744073709551615}"}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(PreferenceStoreTest, EveryDamagedStoreIsKeptUnderANameOfItsOwn)
{
    const char* damaged[] = {"first damage", "second damage", "third damage"};
    for (const char* contents : damaged)
    {
        ScratchFolder::WriteFile(StoreFile(), contents);
        // Needed in each round: the store still holds the result of the previous read and would
        // not look at the new file.
        PreferenceStore::Reload();
        EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 0);
    }
    // The first damaged file gets the plain suffix and later ones are numbered from 2, so none
    // overwrites an earlier one. The list is in text order, where digits come before letters.
    EXPECT_EQ(_folder.Files(),
              (std::vector<std::string>{"prefs.json.2.corrupt", "prefs.json.3.corrupt", "prefs.json.corrupt"}));
    EXPECT_EQ(ScratchFolder::Read(_folder / "prefs.json.corrupt"), "first damage");
    EXPECT_EQ(ScratchFolder::Read(_folder / "prefs.json.2.corrupt"), "second damage");
    EXPECT_EQ(ScratchFolder::Read(_folder / "prefs.json.3.corrupt"), "third damage");
}

// Something other than a file under the store's name: reading neither hangs nor fails the
// game, and what stands there is not moved or replaced.
TEST_F(PreferenceStoreTest, AStoreInTheWayOfReadingIsLeftAsItIs)
{
    const struct
    {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
        std::filesystem::file_type Type;
        const char* Said;
    } cases[] = {
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); },
         std::filesystem::file_type::directory, "it is a folder"},
        {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo, "it is a FIFO"},
    };
    for (const auto& odd : cases)
    {
        SCOPED_TRACE(odd.Name);
        // Forgets the 1 set in the previous round, which would otherwise come back instead of the
        // fallback 5.
        PreferenceStore::Reload();
        odd.Make(StoreFile());
        engine::LogCapture log;
        // Opening a FIFO for reading waits for a writer, and none exists here. The store must
        // therefore look at the kind of file before it opens it, or this call would hang.
        EXPECT_EQ(PreferenceStore::GetInt("levelindex", 5), 5);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "it is left as it is")) << log.Lines().size();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, odd.Said));
        PreferenceStore::SetInt("levelindex", 1);
        EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 1) << "kept in memory for the run";
        // A replacing write would have put a regular file here, so the unchanged type shows that
        // SetInt did not write to disk.
        EXPECT_EQ(std::filesystem::symlink_status(StoreFile()).type(), odd.Type);
        EXPECT_EQ(_folder.Files(), std::vector<std::string>{PreferenceStore::FileName});
        std::filesystem::remove(StoreFile());
    }
}

// A link planted under the temporary file's name must not carry the store outside the data
// folder, nor become the store itself.
TEST_F(PreferenceStoreTest, APlantedLinkAtTheTemporaryFileIsNotFollowed)
{
    ScratchFolder outside;
    ScratchFolder::WriteFile(outside / "theirs", "keep");
    std::filesystem::create_symlink(outside / "theirs", engine::AtomicFile::TempPathFor(StoreFile()));
    PreferenceStore::SetInt("levelindex", 3);
    EXPECT_EQ(ScratchFolder::Read(outside / "theirs"), "keep");
    // Renaming the planted link into place would make the store itself a link to the foreign file.
    EXPECT_FALSE(std::filesystem::is_symlink(StoreFile()));
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 3);
}

// A full disk: the error is reported once with the system's words, the value lives on in
// memory, the file on disk keeps the last good store, and the next change after room is made
// writes it.
TEST_F(PreferenceStoreTest, AFullDiskIsReportedOnceAndTheNextChangeWritesAgain)
{
    testing_support::SmallDisk disk(_folder / "disk", 64 * 1024);
    if (!disk.Mounted())
    {
        GTEST_SKIP() << disk.Reason();
    }
    engine::Application::SetPersistentDataPath(_folder / "disk");
    // Stored while there is room: this is the last good state that the file must still show after
    // the failed writes.
    PreferenceStore::SetInt("levelindex", 1);
    disk.Fill();
    // Started only after the first write, so the lines counted below come from the two failing
    // ones.
    engine::LogCapture log;
    PreferenceStore::SetInt("levelindex", 2);
    PreferenceStore::SetInt("levelindex", 3);
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 3);
    ASSERT_EQ(log.Lines().size(), 1u) << "one report for the whole failing stretch";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No space left on device")) << log.Lines()[0].Text;
    // The exact text is compared, including the indent of two spaces and the final line break, so
    // a change to the layout of the file fails here too.
    EXPECT_EQ(ScratchFolder::Read(PreferenceStore::FilePath()), "{\n  \"levelindex\": 1\n}\n");
    EXPECT_FALSE(std::filesystem::exists(engine::AtomicFile::TempPathFor(PreferenceStore::FilePath())));

    disk.Empty();
    // The failed writes are not repeated on their own in this test; it is this new change that
    // brings the file up to date.
    PreferenceStore::SetInt("levelindex", 4);
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 4);
}

TEST_F(PreferenceStoreTest, AnUnreadableStoreKeepsTheProgressOnDisk)
{
    const std::string progress = "{\"levelindex\": 7}";
    ScratchFolder::WriteFile(StoreFile(), progress);
    // The owner may write but not read, so the permissions alone would not stop the store from
    // overwriting progress it could not load.
    std::filesystem::permissions(StoreFile(), std::filesystem::perms::owner_write);
    // The check below may run as another user, who then could create, rename and remove files
    // here. What keeps the file in place is the store's own restraint.
    std::filesystem::permissions(_folder.Path(), std::filesystem::perms::all);

    // Root ignores permission bits, so the check has to run without privileges. It reports by
    // number: 0 is success, 1 means the file was readable after all, and 2 means the warning was
    // missing.
    const int code = testing_support::RunWithoutPrivileges(
        []
        {
            PreferenceStore::Reload();
            engine::LogCapture log;
            if (PreferenceStore::GetInt("levelindex", 0) != 0)
            {
                return 1; // the test itself is wrong: the file was readable
            }
            PreferenceStore::SetInt("levelindex", 1);
            return log.Contains(engine::LogLevel::Warning, "it is left as it is") ? 0 : 2;
        });
    EXPECT_EQ(code, 0);
    // Gives back the right to read, which the comparison needs when the test itself does not run
    // as root.
    std::filesystem::permissions(StoreFile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ScratchFolder::Read(StoreFile()), progress) << "neither moved aside nor written over";
    EXPECT_EQ(_folder.Files(), std::vector<std::string>{PreferenceStore::FileName});
}

TEST_F(PreferenceStoreTest, AcceptsTheWholeIntegerRange)
{
    ScratchFolder::WriteFile(StoreFile(), "{\"low\": -2147483648, \"high\": 2147483647}");
    engine::LogCapture log;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    EXPECT_EQ(PreferenceStore::GetInt("low", 0), -2147483647 - 1);
    EXPECT_EQ(PreferenceStore::GetInt("high", 0), 2147483647);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, AHalfWrittenTemporaryFileFromACrashIsNotRead)
{
    PreferenceStore::SetInt("levelindex", 12);
    // A crash in the middle of the next write leaves only a partial temporary file.
    ScratchFolder::WriteFile(engine::AtomicFile::TempPathFor(StoreFile()), "{\"levelindex\": 1");

    PreferenceStore::Reload();
    engine::LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 12);
    // The leftover is not reported as damage either; it is simply not looked at when reading.
    EXPECT_TRUE(log.Lines().empty());

    PreferenceStore::SetInt("levelindex", 13); // the next write replaces the leftover
    EXPECT_EQ(_folder.Files(), std::vector<std::string>{PreferenceStore::FileName});
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 13);
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenLogsAnErrorAndKeepsTheValue)
{
    // A data folder below a plain file can never be created, whoever runs the test.
    ScratchFolder::WriteFile(_folder / "plain-file", "x");
    engine::Application::SetPersistentDataPath(_folder / "plain-file" / "data");
    engine::LogCapture log;

    PreferenceStore::SetInt("levelindex", 2);
    EXPECT_EQ(PreferenceStore::GetInt("levelindex", 0), 2);
    ASSERT_FALSE(log.Lines().empty());
    // The error has to name the file, so that the log tells which path could not be written.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, PreferenceStore::FilePath().string()));
}

TEST_F(PreferenceStoreTest, EverySetIntIsTraced)
{
    std::vector<nlohmann::json> lines;
    // Each trace line must be a JSON text of its own, or parse throws. The writer holds a
    // reference to the local list, so it has to be taken out again before the test ends.
    engine::Trace::SetWriter([&lines](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); });
    PreferenceStore::SetInt("CurrentLevel", 2);
    // Sets the value it already has, and must be traced all the same. The getter after it adds no
    // line, which makes two in all.
    PreferenceStore::SetInt("CurrentLevel", 2);
    PreferenceStore::GetInt("CurrentLevel", 1);
    engine::Trace::SetWriter(nullptr);

    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
    {
        EXPECT_EQ(line["kind"], "prefs");
        EXPECT_EQ(line["key"], "CurrentLevel");
        EXPECT_EQ(line["value"], 2);
    }
}
} // namespace
