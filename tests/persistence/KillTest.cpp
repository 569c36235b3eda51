#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "persistence/Resource.h"
#include "tests/persistence/PersistenceTestSupport.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace persistence_tests
{
namespace
{
/// What the two stores hold on disk.
struct Stored
{
    int Amount = 0;
    int Counter = 0;
};

constexpr const char* AssetName = "Coins";
constexpr const char* CounterKey = "counter";

/// Loads the stores, reports 0 when it starts saving, then saves the asset and the preference
/// with ever higher values and reports each value whose two saves both returned. Never
/// returns: the test kills it.
[[noreturn]] void SaveForever(int report)
{
    engine::PreferenceStore::Reload();
    persistence::Resource coins;
    coins.SetName(AssetName);
    coins.OnEnable();
    const int start = 0;
    if (::write(report, &start, sizeof start) != sizeof start)
    {
        ::_exit(3);
    }
    for (int value = coins.Amount() + 1;; ++value)
    {
        coins.SetAmount(value);
        engine::PreferenceStore::SetInt(CounterKey, value);
        if (::write(report, &value, sizeof value) != sizeof value)
        {
            ::_exit(3);
        }
    }
}

Stored Reload()
{
    engine::PreferenceStore::Reload();
    persistence::Resource coins;
    coins.SetName(AssetName);
    coins.OnEnable();
    return {coins.Amount(), engine::PreferenceStore::GetInt(CounterKey, 0)};
}

/// How many kills: 200 unless TYPEDROP_KILL_TEST_KILLS says more (a longer run).
int Kills()
{
    const char* text = std::getenv("TYPEDROP_KILL_TEST_KILLS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 200;
}

class KillTest : public DataFolderTest
{
};

TEST_F(KillTest, EveryReloadAfterAKillHoldsTheOldOrTheNewValue)
{
    // Also keeps the children's log lines off standard error: they inherit the capture.
    engine::LogCapture log;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delay(0, 15000); // microseconds into the saving
    Stored before;
    int values = 0;
    for (int kill = 0, kills = Kills(); kill < kills; ++kill)
    {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(report[0]);
            SaveForever(report[1]);
        }
        ::close(report[1]);
        int started = -1;
        ASSERT_EQ(::read(report[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;

        // The last value whose saves both returned, if any did.
        int confirmed = 0;
        bool any = false;
        for (int value = 0; ::read(report[0], &value, sizeof value) == sizeof value; any = true)
        {
            confirmed = value;
        }
        ::close(report[0]);

        const std::size_t linesBefore = log.Lines().size();
        const Stored after = Reload();
        for (std::size_t i = linesBefore; i < log.Lines().size(); ++i)
        {
            ASSERT_NE(log.Lines()[i].Level, engine::LogLevel::Warning)
                << "kill " << kill << ": " << log.Lines()[i].Text;
        }
        // Each store holds the last value it saved in full, or the one it was writing.
        const int amountLow = any ? confirmed : before.Amount;
        const int counterLow = any ? confirmed : before.Counter;
        EXPECT_TRUE(after.Amount == amountLow || after.Amount == amountLow + 1)
            << "kill " << kill << ": asset " << after.Amount << ", expected " << amountLow << " or one more";
        EXPECT_TRUE(after.Counter == counterLow || after.Counter == amountLow + 1)
            << "kill " << kill << ": preference " << after.Counter << ", expected " << counterLow << " or "
            << amountLow + 1;
        ASSERT_FALSE(HasFailure());
        values += after.Amount - before.Amount;
        before = after;
    }
    EXPECT_GE(values, Kills() / 10) << "the children saved too little to be killed in their saves";
    for (const auto& name : _folder.Files())
    {
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    }
}
} // namespace
} // namespace persistence_tests
