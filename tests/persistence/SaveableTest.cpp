/*
 * Runs Resource and LevelProgression against real files in a data folder and checks the value in
 * memory, the events raised and the bytes left on disk. A test sets fields, calls OnEnable, which
 * loads a save if there is one, then changes the value, which raises the event and writes the
 * encrypted save. SaveableTest supplies the shared steps: it builds a resource, finds its save
 * file and decrypts it without going through the asset. The later tests break that path with
 * damaged bytes, failing disks, links, FIFOs and other passwords. OnEnable must come before a
 * change that is expected on disk, since an asset that was not enabled saves nothing.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "persistence/CryptoHelpException.h"
#include "persistence/Encryption.h"
#include "persistence/LevelProgression.h"
#include "persistence/RegisterPersistenceTypes.h"
#include "persistence/Resource.h"
#include "persistence/TextEncryption.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/SmallDisk.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace persistence_tests
{
namespace
{
using persistence::LevelProgression;
using persistence::Resource;
using persistence::Saveable;

/// Records the values an event was raised with.
struct EventSpy
{
    // Subscribed by address together with the spy, so the spy has to stay alive as long as the
    // event can still be raised.
    void Record(int value) { Values.push_back(value); }
    // Kept in the order of the events, so comparing the whole vector checks count, order and
    // values at once.
    std::vector<int> Values;
};

class SaveableTest : public DataFolderTest
{
protected:
    // Runs before each test body, so the types are registered before a test makes a resource or
    // fills its fields by name.
    void SetUp() override
    {
        DataFolderTest::SetUp();
        persistence::RegisterPersistenceTypes();
    }

    /// A resource named `name` with edit-time bounds, enabled (loaded) like content does it.
    std::unique_ptr<Resource> MakeResource(const std::string& name, int minimum, int maximum, int amount)
    {
        // The order matters. The fields are set before OnEnable, so a stored amount replaces
        // `amount`, which counts only when no save can be loaded. The spy subscribes after
        // OnEnable, so the event of this first load is not recorded; tests that want to see it
        // build the resource by hand or call OnEnable again.
        auto resource = std::make_unique<Resource>();
        resource->SetName(name);
        ContentFields fields;
        fields.Set(*resource, "Resource", "minimum", minimum);
        fields.Set(*resource, "Resource", "maximum", maximum);
        fields.Set(*resource, "Resource", "amount", amount);
        resource->OnEnable();
        resource->OnValueChanged.Subscribe(&_spy, &EventSpy::Record);
        return resource;
    }

    // Follows both the name and the current password, and always points into `_folder`. A test
    // that moves the data path elsewhere has to call SaveFilePathFor itself.
    std::filesystem::path SaveFile(const std::string& name) const
    {
        return Saveable::SaveFilePathFor(name, _folder.Path());
    }

    /// The 32-bit payload of a save file, decrypted apart from the asset.
    std::int32_t StoredValue(const std::string& name)
    {
        // The decrypted copy goes into the data folder itself, so it is removed again before
        // returning; otherwise later checks of the folder's file list would count it.
        persistence::Encryption::DecryptFile(SaveFile(name), _folder / "check", Saveable::Password());
        const Bytes payload = ReadBytes(_folder / "check");
        std::filesystem::remove(_folder / "check");
        EXPECT_EQ(payload.size(), 4u);
        return persistence::LoadLittleEndian<std::int32_t>(payload.data());
    }

    // Shared by every resource that MakeResource builds in one test, so values from several
    // resources collect in one list. gtest makes a new fixture for each test, so it starts empty.
    EventSpy _spy;
};

// The asset name is encrypted with the password to give the file name, and the temporary file puts
// "temp" in front of the same token. The token has to come out the same on each call, or the asset
// could not find its save again.
TEST_F(SaveableTest, FileNamesComeFromTheTokenOfTheAssetName)
{
    auto coins = MakeResource("Coins", 0, 100, 0);
    const std::string token = persistence::TextEncryption::Encrypt("Coins", Saveable::Password());
    EXPECT_EQ(std::filesystem::path(coins->FilePath()), _folder / token);
    EXPECT_EQ(Saveable::TempFilePathFor("Coins", _folder.Path()), _folder / ("temp" + token));
    EXPECT_TRUE(_folder.Files().empty()) << "no save file before the first save";

    coins->SetAmount(5);
    EXPECT_EQ(_folder.Files(), std::vector<std::string>{token}) << "temporary files are gone after a save";
    // The payload is 4 bytes but the file is 96, so the size tells nothing about the value.
    // LevelProgression, which also stores 32 bits, is checked for the same size further down.
    EXPECT_EQ(std::filesystem::file_size(coins->FilePath()), 96u);
}

// One row of the table below: a resource is built with the bounds and `Start`, `Act` is run once,
// and then the events, the amount in memory and the save are compared.
struct AmountCase
{
    const char* Name;
    int Minimum, Maximum, Start;
    std::function<void(Resource&)> Act;
    std::vector<int> Raised; // empty: no event and no save
    int Final;
};

// Takes the data folder and the helpers from SaveableTest and the row from WithParamInterface, so
// each row runs as a test of its own with an empty folder and an empty spy.
class ResourceRulesTest : public SaveableTest, public ::testing::WithParamInterface<AmountCase>
{
};

// With no save in the folder, the load in MakeResource leaves `Start` in place, so what the spy
// holds comes from `Act` alone. Event and save go together: a row with no event must leave no
// file, and a row with one must have its final amount on disk.
TEST_P(ResourceRulesTest, ClampsRaisesAndSaves)
{
    const AmountCase& c = GetParam();
    auto resource = MakeResource("Gems", c.Minimum, c.Maximum, c.Start);
    c.Act(*resource);

    EXPECT_EQ(resource->Amount(), c.Final);
    EXPECT_EQ(_spy.Values, c.Raised);
    if (c.Raised.empty())
    {
        EXPECT_FALSE(std::filesystem::exists(SaveFile("Gems"))) << "nothing changed: nothing saved";
    }
    else
    {
        EXPECT_EQ(StoredValue("Gems"), c.Final);
    }
}

// The increase is itself clamped to the bounds before it is added: with minimum 2, Increase(-7) on
// 10 adds 2 and gives 12, and with maximum 50, Increase(1000) on 40 adds 50 and the sum of 90 is
// clamped to 50. Decrease does not raise a negative argument to the minimum: Decrease(INT_MIN) on
// 10 would pass the int range and ends at INT_MAX. SetAmount with the present value still raises
// and saves, while Increase at the maximum and Decrease at the minimum do neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceRulesTest,
    ::testing::Values(
        AmountCase{"AboveMaximumStoresMaximum", 0, 50, 10, [](Resource& r) { r.SetAmount(80); }, {50}, 50},
        AmountCase{"BelowMinimumStoresMinimum", 5, 50, 10, [](Resource& r) { r.SetAmount(-3); }, {5}, 5},
        AmountCase{"SameValueStillRaisesAndSaves", 0, 50, 10, [](Resource& r) { r.SetAmount(10); }, {10}, 10},
        AmountCase{"IncreaseAdds", 0, 50, 10, [](Resource& r) { r.Increase(7); }, {17}, 17},
        AmountCase{"IncreaseAtMaximumDoesNothing", 0, 50, 50, [](Resource& r) { r.Increase(7); }, {}, 50},
        AmountCase{"NegativeIncreaseCountsAsMinimum", 2, 50, 10, [](Resource& r) { r.Increase(-7); }, {12}, 12},
        AmountCase{"IncreaseIsClampedFirst", 0, 50, 40, [](Resource& r) { r.Increase(1000); }, {50}, 50},
        AmountCase{"IncreaseNearTheIntLimitSaturates",
                   0,
                   INT_MAX,
                   INT_MAX - 1,
                   [](Resource& r) { r.Increase(INT_MAX); },
                   {INT_MAX},
                   INT_MAX},
        AmountCase{"MaximumIncrease", 0, 50, 10, [](Resource& r) { r.MaximumIncrease(); }, {50}, 50},
        AmountCase{"MaximumIncreaseAtMaximumDoesNothing", 0, 50, 50, [](Resource& r) { r.MaximumIncrease(); }, {}, 50},
        AmountCase{"DecreaseSubtracts", 0, 50, 10, [](Resource& r) { r.Decrease(4); }, {6}, 6},
        AmountCase{"DecreaseLandsOnMinimum", 3, 50, 10, [](Resource& r) { r.Decrease(100); }, {3}, 3},
        AmountCase{"DecreaseAtMinimumDoesNothing", 3, 50, 3, [](Resource& r) { r.Decrease(1); }, {}, 3},
        AmountCase{"DecreaseByTheIntMinimumDoesNotWrap",
                   0,
                   INT_MAX,
                   10,
                   [](Resource& r) { r.Decrease(INT_MIN); },
                   {INT_MAX},
                   INT_MAX},
        AmountCase{"ResetValue", 4, 50, 10, [](Resource& r) { r.ResetValue(); }, {4}, 4},
        AmountCase{"MaximumChangeNeitherClampsNorSaves", 0, 50, 40, [](Resource& r) { r.SetMaximum(20); }, {}, 40},
        AmountCase{"ValidationClamps",
                   0,
                   50,
                   40,
                   [](Resource& r)
                   {
                       // Lowering the maximum alone leaves the amount at 40, as the row before
                       // shows. It is OnValidate that brings it down to 20, with one event and one
                       // save.
                       r.SetMaximum(20);
                       r.OnValidate();
                   },
                   {20},
                   20}),
    [](const auto& param) { return std::string(param.param.Name); });

// The second OnEnable runs with the spy subscribed, so it would show an event from a load that
// found no file.
TEST_F(SaveableTest, LoadingWithoutASaveFileChangesNothing)
{
    auto resource = MakeResource("Coins", 0, 100, 42);
    resource->OnEnable();
    EXPECT_EQ(resource->Amount(), 42);
    EXPECT_TRUE(_spy.Values.empty());
}

// The first resource is a temporary that is gone at the end of its statement, so the 77 can reach
// the second one only through the file.
TEST_F(SaveableTest, AValidSaveIsLoadedAsItIsWithOneEvent)
{
    MakeResource("Coins", 0, 100, 0)->SetAmount(77);

    auto again = MakeResource("Coins", 0, 10, 0); // bounds narrowed since the save
    EXPECT_EQ(again->Amount(), 77) << "a loaded amount is not clamped";
    // Drops the 77 recorded when the first resource was set. The load inside MakeResource came
    // before the subscription and added nothing.
    _spy.Values.clear();
    engine::LogCapture log;
    again->OnEnable();
    EXPECT_EQ(_spy.Values, std::vector<int>{77});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading..."));
    EXPECT_EQ(_folder.Files().size(), 1u) << "the temporary file is deleted after loading";
}

// Each round writes a good save, damages its bytes and loads it with a new reader whose amount is
// 3, so a 3 afterwards means nothing was taken from the file. The set-aside files stay in the
// folder from round to round, which is what tests their numbering.
TEST_F(SaveableTest, ADamagedSaveIsKeptAsideWithAWarningAndNoEvent)
{
    const auto file = SaveFile("Coins");
    const struct
    {
        const char* Name;
        std::function<void(Bytes&)> Damage;
        const char* Reason;
    } damages[] = {
        {"flipped tag", [](Bytes& b) { b[8] ^= 1; }, "File destroyed"},
        {"flipped digest", [](Bytes& b) { b[32 + 16 + 2] ^= 1; }, "File destroyed"},
        {"cut short", [](Bytes& b) { b.resize(50); }, "File size mismatch"},
        {"empty", [](Bytes& b) { b.clear(); }, "File size mismatch"},
    };
    // Names of the files set aside so far. The first ends in ".corrupt", the second in
    // ".2.corrupt" and the third in ".3.corrupt", so the number is the count of files including
    // the new one.
    std::vector<std::string> kept;
    for (const auto& damage : damages)
    {
        auto writer = MakeResource("Coins", 0, 100, 0);
        writer->SetAmount(77);
        Bytes bytes = ReadBytes(file);
        damage.Damage(bytes);
        WriteBytes(file, bytes);

        // Built by hand because MakeResource subscribes only after loading, and an event raised by
        // the damaged load would go unseen.
        auto reader = std::make_unique<Resource>();
        reader->SetName("Coins");
        ContentFields().Set(*reader, "Resource", "amount", 3);
        EventSpy spy;
        reader->OnValueChanged.Subscribe(&spy, &EventSpy::Record);
        engine::LogCapture log;
        reader->OnEnable();

        EXPECT_EQ(reader->Amount(), 3) << damage.Name;
        EXPECT_TRUE(spy.Values.empty()) << damage.Name;
        EXPECT_FALSE(std::filesystem::exists(file)) << damage.Name;
        // Each damaged save is kept under a name of its own; none overwrites an earlier one.
        const std::string aside = kept.empty()
                                      ? file.filename().string() + ".corrupt"
                                      : file.filename().string() + "." + std::to_string(kept.size() + 1) + ".corrupt";
        kept.push_back(aside);
        std::vector<std::string> expected = kept;
        // Sorted to match the file list: ".2.corrupt" comes before ".corrupt" because '2' sorts
        // before 'c', so the order of creation would not do.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(_folder.Files(), expected) << damage.Name << ": kept aside, and the temporary file is deleted";
        EXPECT_EQ(ReadBytes(_folder / aside), bytes) << damage.Name;
        // Exactly one line also means that "Loading...", which a good load logs, is absent here.
        ASSERT_EQ(log.Lines().size(), 1u) << damage.Name;
        EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].Text, "An error occured while decrypting the saved file for: Coins. File is kept as " +
                                           (_folder / aside).string() + ".\nError: " + damage.Reason);

        reader->SetAmount(4);
        EXPECT_EQ(StoredValue("Coins"), 4) << damage.Name << ": the next change writes a fresh save";
    }
}

// Unlike a damaged save, one that fails to be read may still be good, so it is neither renamed nor
// replaced. The price is that this asset stops saving: its later change to 5 lives in memory only.
TEST_F(SaveableTest, ASaveThatCannotBeReadIsLeftAsItIsAndNotOverwritten)
{
    const auto file = SaveFile("Coins");
    const struct
    {
        const char* Name;
        std::function<void()> Break;
        std::function<void()> Mend;
    } faults[] = {
        {"the disk fails while decrypting",
         []
         {
             // The observer belongs to Encryption and not to one asset, so it stays in force for
             // every later copy until Mend clears it. It has to be cleared before `later` loads,
             // or that load would fail as well.
             persistence::Encryption::SetCopyObserver([](auto, std::size_t)
                                                      { throw std::runtime_error("input/output error"); });
         },
         [] { persistence::Encryption::SetCopyObserver(nullptr); }},
    };
    for (const auto& fault : faults)
    {
        MakeResource("Coins", 0, 100, 0)->SetAmount(77);
        const Bytes saved = ReadBytes(file);
        fault.Break();

        auto reader = std::make_unique<Resource>();
        reader->SetName("Coins");
        ContentFields().Set(*reader, "Resource", "amount", 3);
        EventSpy spy;
        reader->OnValueChanged.Subscribe(&spy, &EventSpy::Record);
        engine::LogCapture log;
        reader->OnEnable();

        EXPECT_EQ(reader->Amount(), 3) << fault.Name;
        EXPECT_TRUE(spy.Values.empty()) << fault.Name;
        ASSERT_EQ(log.Lines().size(), 1u) << fault.Name;
        EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Warning);
        EXPECT_NE(
            log.Lines()[0].Text.find("File is left as it is; Coins keeps its values and is not saved in this run"),
            std::string::npos)
            << log.Lines()[0].Text;
        reader->SetAmount(5);
        EXPECT_EQ(ReadBytes(file), saved) << fault.Name << ": the save is never written over";

        fault.Mend();
        EXPECT_TRUE(std::filesystem::exists(file));
        auto later = MakeResource("Coins", 0, 100, 0);
        EXPECT_EQ(later->Amount(), 77) << fault.Name << ": the next run reads the save";
    }
}

// A disk that refuses a save (full, or the folder made read-only) must not end the game: the
// value lives on in memory with one warning, the last good save stays whole and readable, no
// temporary file is left, and the first change after the disk recovers saves again.
TEST_F(SaveableTest, AFailedSaveKeepsTheGameGoingAndTheLastGoodSave)
{
    // A small disk of its own can be filled or made read-only without touching the rest of the
    // system. Where it cannot be mounted, the test is skipped and not failed.
    testing_support::SmallDisk disk(_folder / "disk", 64 * 1024);
    if (!disk.Mounted())
    {
        GTEST_SKIP() << disk.Reason();
    }
    // Has to come before the resources are enabled, so that their saves land on the small disk.
    // The SaveFile helper still points into `_folder`, hence the path built by hand on the next
    // line.
    engine::Application::SetPersistentDataPath(_folder / "disk");
    const auto file = Saveable::SaveFilePathFor("Coins", _folder / "disk");
    const struct
    {
        const char* Name;
        std::function<void()> Break;
        std::function<void()> Mend;
        const char* Error;
    } faults[] = {
        {"a full disk", [&] { disk.Fill(); }, [&] { disk.Empty(); }, "No space left on device"},
        {"a read-only folder", [&] { ASSERT_TRUE(disk.SetReadOnly(true)); },
         [&] { ASSERT_TRUE(disk.SetReadOnly(false)); }, "Read-only file system"},
    };
    for (const auto& fault : faults)
    {
        SCOPED_TRACE(fault.Name);
        // In the second round this loads the 14 that the first one left, and the change to 11
        // gives both rounds the same last good save.
        auto coins = MakeResource("Coins", 0, 100, 0);
        coins->SetAmount(11);
        const Bytes good = ReadBytes(file);
        fault.Break();

        engine::LogCapture log;
        EXPECT_NO_THROW(coins->SetAmount(12));
        EXPECT_NO_THROW(coins->SetAmount(13));
        EXPECT_EQ(coins->Amount(), 13);
        // Counted before another resource is made below, so only the two failed saves, 12 and 13,
        // can add to it.
        std::size_t warnings = 0;
        for (const auto& line : log.Lines())
        {
            warnings += line.Level == engine::LogLevel::Warning;
        }
        EXPECT_EQ(warnings, 1u) << "one warning for the whole failing stretch";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, fault.Error));
        EXPECT_EQ(ReadBytes(file), good);
        EXPECT_FALSE(std::filesystem::exists(Saveable::TempFilePathFor("Coins", _folder / "disk")));
        EXPECT_EQ(MakeResource("Coins", 0, 100, 0)->Amount(), 11) << "the last good save reads on a sick disk";

        fault.Mend();
        coins->SetAmount(14);
        EXPECT_EQ(MakeResource("Coins", 0, 100, 0)->Amount(), 14) << "the next change saved again";
    }
}

// A link planted under the temporary file's name is removed, never written through, so no
// value lands outside the data folder and the save file does not become a link.
TEST_F(SaveableTest, APlantedLinkAtTheTemporaryFileIsNotFollowed)
{
    // Stands for a place outside the data folder; its file must still read "keep" after the save.
    ScratchFolder outside;
    ScratchFolder::WriteFile(outside / "theirs", "keep");
    std::filesystem::create_symlink(outside / "theirs", Saveable::TempFilePathFor("Coins", _folder.Path()));
    auto coins = MakeResource("Coins", 0, 100, 0);
    coins->SetAmount(5);
    EXPECT_EQ(ScratchFolder::Read(outside / "theirs"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(SaveFile("Coins")));
    EXPECT_EQ(StoredValue("Coins"), 5);
    EXPECT_EQ(_folder.Files(), std::vector<std::string>{SaveFile("Coins").filename().string()});
}

// A FIFO under the save file's name would block a reader forever: loading refuses it with a
// warning, the asset keeps its values and the FIFO is left alone.
TEST_F(SaveableTest, AFifoAsTheSaveFileIsRefusedAndLeftAlone)
{
    ASSERT_EQ(::mkfifo(SaveFile("Coins").c_str(), 0600), 0);
    // Set up before MakeResource, because the load that logs the warning happens inside it.
    engine::LogCapture log;
    auto coins = MakeResource("Coins", 0, 100, 9);
    EXPECT_EQ(coins->Amount(), 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is a FIFO, not a regular file"));
    // After the refused load the asset does not save, so this change must not put a regular file
    // in place of the FIFO.
    coins->SetAmount(3);
    EXPECT_TRUE(std::filesystem::is_fifo(SaveFile("Coins")));
}

// An exception from the write action reaches the caller, whereas a disk failure during SetAmount
// is only logged. The action throws after writing 4 bytes, so the test shows that a half-written
// payload does not replace the stored 21.
TEST_F(SaveableTest, AFailingWriteActionLeavesTheOldSave)
{
    class Failing : public Resource
    {
    public:
        void SaveFailing()
        {
            Save(
                [](persistence::BinaryWriter& writer)
                {
                    writer.WriteInt32(1);
                    throw std::runtime_error("payload failed");
                });
        }
    };
    Failing asset;
    asset.SetName("Coins");
    asset.OnEnable();
    asset.SetAmount(21);
    // Starts after the good save of 21, so that only lines of the failing save can be found in it.
    engine::LogCapture log;
    EXPECT_THROW(asset.SaveFailing(), std::runtime_error);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Saving..")) << "nothing was encrypted";
    EXPECT_EQ(StoredValue("Coins"), 21);
}

// The file follows the name, and the old save is neither moved nor deleted. No file exists for
// "Gold" yet, so enabling again loads nothing, and the next change creates the second file beside
// the first.
TEST_F(SaveableTest, RenamingGivesANewSaveFileAndKeepsTheOld)
{
    auto asset = MakeResource("Coins", 0, 100, 0);
    asset->SetAmount(9);
    const std::string oldFile = asset->FilePath();

    asset->SetName("Gold");
    asset->OnEnable();
    EXPECT_NE(asset->FilePath(), oldFile);
    EXPECT_FALSE(std::filesystem::exists(asset->FilePath()));
    EXPECT_TRUE(std::filesystem::exists(oldFile));
    asset->SetAmount(10);
    EXPECT_EQ(StoredValue("Gold"), 10);
    EXPECT_EQ(StoredValue("Coins"), 9);
}

// Covers the three states in turn: an asset that was not enabled, one enabled without a save, and
// one with a save. The first two must pass without an exception and without leaving a file.
TEST_F(SaveableTest, RemoveStoredFile)
{
    Resource neverInitialized;
    neverInitialized.RemoveStoredFile();

    auto neverSaved = MakeResource("Coins", 0, 100, 0);
    neverSaved->RemoveStoredFile();
    EXPECT_TRUE(_folder.Files().empty());

    neverSaved->SetAmount(4);
    neverSaved->RemoveStoredFile();
    EXPECT_TRUE(_folder.Files().empty());
    EXPECT_EQ(neverSaved->Amount(), 4) << "the value in memory stays";
}

// Without OnEnable the change reaches memory but no file is written, so a value set early cannot
// overwrite a save that has not been loaded yet.
TEST_F(SaveableTest, NothingIsSavedBeforeInitialize)
{
    Resource asset;
    asset.SetName("Coins");
    asset.SetAmount(3);
    EXPECT_EQ(asset.Amount(), 3);
    EXPECT_TRUE(_folder.Files().empty());
}

// The level has no lower bound when it is set: from 1 it goes to 2, then to -4, and one more
// increase gives -3, which is what the file holds and what loads again.
TEST_F(SaveableTest, LevelProgressionRaisesSavesAndLoads)
{
    LevelProgression progression;
    progression.SetName("Progress");
    progression.OnEnable();
    EXPECT_EQ(progression.CurrentLevel(), 1) << "the default level";
    progression.OnCurrentLevelChanged.Subscribe(&_spy, &EventSpy::Record);

    progression.IncreaseLevel();
    progression.SetCurrentLevel(-4); // not clamped
    progression.IncreaseLevel();
    EXPECT_EQ(_spy.Values, (std::vector<int>{2, -4, -3}));
    EXPECT_EQ(StoredValue("Progress"), -3);
    EXPECT_EQ(std::filesystem::file_size(SaveFile("Progress")), 96u);

    LevelProgression loaded;
    loaded.SetName("Progress");
    // Subscribed before OnEnable, unlike in MakeResource, so that the event of the load itself is
    // seen.
    EventSpy loadSpy;
    loaded.OnCurrentLevelChanged.Subscribe(&loadSpy, &EventSpy::Record);
    loaded.OnEnable();
    EXPECT_EQ(loaded.CurrentLevel(), -3);
    EXPECT_EQ(loadSpy.Values, std::vector<int>{-3});
}

// OnValidate raises levels below 1 to 1 and keeps the others: -5 becomes 1 and 7 stays 7. It
// raises the event and saves even when the level was fine already, as the start value 1 shows.
TEST_F(SaveableTest, LevelProgressionValidation)
{
    for (const auto& [start, expected] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {7, 7}})
    {
        LevelProgression progression;
        progression.SetName("Progress");
        progression.OnEnable();
        // Set after OnEnable because each round finds the save of the round before; set earlier,
        // the start value would be replaced by the loaded one.
        ContentFields().Set(progression, "LevelProgression", "currentLevel", start);
        EventSpy spy;
        progression.OnCurrentLevelChanged.Subscribe(&spy, &EventSpy::Record);
        progression.OnValidate();
        EXPECT_EQ(progression.CurrentLevel(), expected) << start;
        EXPECT_EQ(spy.Values, std::vector<int>{expected}) << start;
        EXPECT_EQ(StoredValue("Progress"), expected) << start;
    }
}

// Adding 1 to INT_MAX would overflow a signed int, which is undefined in C++, so the level has to
// stay where it is.
TEST_F(SaveableTest, IncreaseLevelStopsAtTheTopOfTheIntRange)
{
    LevelProgression progression;
    progression.SetName("Progress");
    progression.OnEnable();
    progression.SetCurrentLevel(INT_MAX);
    progression.IncreaseLevel();
    EXPECT_EQ(progression.CurrentLevel(), INT_MAX);
}

// Password reads the environment variable anew on each call, so a change takes effect at once. As
// the file name also depends on the password, saves made under two passwords lie side by side, and
// the 8 of the default one is still there at the end.
TEST_F(SaveableTest, ThePasswordCanBeSetAtRunTime)
{
    ::unsetenv(Saveable::PasswordVariable);
    const std::string builtIn = Saveable::Password();
    EXPECT_FALSE(builtIn.empty()) << "the build's default";
    MakeResource("Coins", 0, 100, 0)->SetAmount(8);
    const auto defaultFile = SaveFile("Coins");

    ::setenv(Saveable::PasswordVariable, "another secret", 1);
    EXPECT_EQ(Saveable::Password(), "another secret");
    EXPECT_NE(SaveFile("Coins"), defaultFile) << "the token depends on the password";
    auto other = MakeResource("Coins", 0, 100, 0);
    EXPECT_EQ(other->Amount(), 0) << "saves of the default password are not this one's";
    other->SetAmount(9);
    EXPECT_THROW(persistence::Encryption::DecryptFile(SaveFile("Coins"), _folder / "x", builtIn), std::exception);
    // Clears whatever the failed decryption may have left; remove does not fail when there is no
    // such file.
    std::filesystem::remove(_folder / "x");

    ::setenv(Saveable::PasswordVariable, "", 1);
    EXPECT_EQ(Saveable::Password(), builtIn) << "an empty variable counts as unset";
    ::unsetenv(Saveable::PasswordVariable);
    EXPECT_EQ(MakeResource("Coins", 0, 100, 0)->Amount(), 8);
}
} // namespace
} // namespace persistence_tests
