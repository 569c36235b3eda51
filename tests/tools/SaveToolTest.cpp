/*
 * Runs the built save tool as a child process and checks its exit status, its output streams and
 * the files it leaves, mostly against what the persistence code does in-process. A test calls Run,
 * which hands the fixture's folder to RunTool; that spawns the tool, waits for it and returns a
 * RunResult. The tests share _folder, where At places their files, and the process environment,
 * which the child inherits, so a variable must be set before the run that should see it. The
 * expected statuses are 0 for success, 1 for a failed operation and 2 for a refused file or
 * command line.
 */
#include "engine/core/Application.h"
#include "persistence/Encryption.h"
#include "persistence/LevelProgression.h"
#include "persistence/Resource.h"
#include "persistence/Saveable.h"
#include "persistence/TextEncryption.h"
#include "tests/persistence/PersistenceTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program. RunTool passes it to posix_spawn, which is how a
// test's setenv calls reach the tool.
extern char** environ;

namespace persistence_tests
{
namespace
{
using persistence::Saveable;

struct RunResult
{
    // Stays -1 when the tool did not start or was ended by a signal, so a crash cannot pass for
    // one of the tool's own statuses 0, 1 and 2.
    int Status = -1;
    std::string Out;
    std::string Err;
};

/// Runs the built typedrop-save with the arguments, in this process's environment.
RunResult RunTool(const ScratchFolder& folder, std::vector<std::string> args)
{
    // The path goes in front because argv[0] is both the file to run and, by convention, the
    // program's first argument.
    args.insert(args.begin(), TYPEDROP_SAVE_TOOL);
    // The pointers refer to the characters owned by args, so args must not change between here and
    // the spawn.
    std::vector<char*> argv;
    for (auto& arg : args)
    {
        argv.push_back(arg.data());
    }
    // posix_spawn finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    // Files take the output instead of pipes: a pipe could fill up and block the tool while this
    // process is still waiting for it to exit.
    const std::string outFile = (folder / "tool.out").string();
    const std::string errFile = (folder / "tool.err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child, on descriptors 1 (standard output) and 2 (standard error);
    // this process keeps its own streams.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // An ASSERT macro returns without a value and so does not compile in a function that returns a
    // RunResult; the spawn result is therefore tested again before waiting.
    EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    {
        result.Status = WEXITSTATUS(status);
    }
    result.Out = ScratchFolder::Read(outFile);
    result.Err = ScratchFolder::Read(errFile);
    // The captures are removed so that a test listing the folder finds only its own files and
    // those the tool left.
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return result;
}

class SaveToolTest : public DataFolderTest
{
protected:
    // gtest also calls this after a fatal assertion has ended the test body, so a password
    // variable set by one test is not left for the next.
    void TearDown() override
    {
        ::unsetenv(Saveable::PasswordVariable);
        DataFolderTest::TearDown();
    }

    RunResult Run(std::vector<std::string> args) { return RunTool(_folder, std::move(args)); }
    std::string At(const char* name) const { return (_folder / name).string(); }
};

TEST_F(SaveToolTest, EncryptAndDecryptRoundTrip)
{
    // The sizes cover empty content, a few bytes, exactly the length of the password, and seven
    // bytes more than BufferSize. The file names are the same in each round, so from the second
    // round on the tool also replaces outputs that exist.
    for (std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{Saveable::Password().size()},
                          static_cast<std::size_t>(persistence::Encryption::BufferSize) + 7})
    {
        const Bytes content = Pattern(n, 21);
        WriteBytes(At("plain"), content);
        const RunResult encrypted = Run({"encrypt", At("plain"), At("container")});
        ASSERT_EQ(encrypted.Status, 0) << encrypted.Err;
        EXPECT_EQ(std::filesystem::file_size(At("container")), persistence::Encryption::ContainerSize(n));

        // The game's own code reads the tool's containers, and the tool reads back its own.
        persistence::Encryption::DecryptFile(At("container"), At("in-process"), Saveable::Password());
        EXPECT_EQ(ReadBytes(At("in-process")), content) << n;
        const RunResult decrypted = Run({"decrypt", At("container"), At("back")});
        ASSERT_EQ(decrypted.Status, 0) << decrypted.Err;
        EXPECT_EQ(ReadBytes(At("back")), content) << n;
        EXPECT_TRUE(decrypted.Out.empty());
    }
}

TEST_F(SaveToolTest, FailuresExitWithOneAndTheErrorText)
{
    WriteBytes(At("plain"), Pattern(100));
    ASSERT_EQ(Run({"encrypt", At("plain"), At("container")}).Status, 0);
    Bytes container = ReadBytes(At("container"));
    // Flips a single bit and keeps the size, so the damage can be noticed only from the contents.
    container[40] ^= 0x10;
    WriteBytes(At("damaged"), container);

    const RunResult damaged = Run({"decrypt", At("damaged"), At("out")});
    EXPECT_EQ(damaged.Status, 1);
    // The whole text is compared: the tool prints the exception's message and a line end, with no
    // prefix.
    EXPECT_EQ(damaged.Err, "File destroyed\n");

    const RunResult missing = Run({"decrypt", At("missing"), At("out2")});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find(At("missing")), std::string::npos) << missing.Err;
    // The input is read before the output is touched, so a missing input creates nothing.
    EXPECT_FALSE(std::filesystem::exists(At("out2")));
}

TEST_F(SaveToolTest, AFailedDecryptLeavesAnExistingOutputAsItWas)
{
    WriteBytes(At("plain"), Pattern(100));
    ASSERT_EQ(Run({"encrypt", At("plain"), At("container")}).Status, 0);
    Bytes container = ReadBytes(At("container"));
    container[60] ^= 0x10;
    WriteBytes(At("damaged"), container);
    // Other length and other pattern than the encrypted content, so even a partly written output
    // would show.
    WriteBytes(At("precious"), Pattern(50, 3));

    const RunResult damaged = Run({"decrypt", At("damaged"), At("precious")});
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_EQ(ReadBytes(At("precious")), Pattern(50, 3));
    // Files() sorts the names, so the expected list is alphabetical. A leftover temporary file
    // would appear as a fifth name.
    EXPECT_EQ(_folder.Files(), (std::vector<std::string>{"container", "damaged", "plain", "precious"}))
        << "no temporary file is left behind";
}

TEST_F(SaveToolTest, RefusesTheInputAsItsOutputUnderAnyName)
{
    WriteBytes(At("plain"), Pattern(100));
    ASSERT_EQ(Run({"encrypt", At("plain"), At("container")}).Status, 0);
    std::filesystem::create_symlink(At("plain"), At("plain-link"));
    // A hard link has no target to resolve: its path stays different however it is normalised, and
    // only the identity of the file itself shows that both names are one.
    std::filesystem::create_hard_link(At("container"), At("container-hard"));
    // The folder must exist, or the system could not resolve the path through "sub/..".
    std::filesystem::create_directory(At("sub"));
    const std::string dotted = (_folder / "sub" / ".." / "plain").string();

    const std::vector<std::vector<std::string>> cases = {
        {"encrypt", At("plain"), At("plain")},
        {"decrypt", At("container"), At("container")},
        {"encrypt", At("plain"), dotted},
        {"encrypt", At("plain"), At("plain-link")},
        {"decrypt", At("container"), At("container-hard")},
    };
    for (const auto& args : cases)
    {
        const RunResult result = Run(args);
        EXPECT_EQ(result.Status, 2) << args[1] << " -> " << args[2];
        EXPECT_NE(result.Err.find("same file"), std::string::npos) << result.Err;
        // Both inputs are checked after every case, whichever of them the case used.
        EXPECT_EQ(ReadBytes(At("plain")), Pattern(100));
        EXPECT_EQ(std::filesystem::file_size(At("container")), persistence::Encryption::ContainerSize(100));
    }
}

// An OUT that exists and is not a regular file is never replaced by one: a device or a FIFO
// is written to, anything else is refused with exit 2 and left as it was.
TEST_F(SaveToolTest, NeverReplacesAnOutputThatIsNotARegularFile)
{
    ScratchFolder::WriteFile(At("plain"), "the payload");
    ASSERT_EQ(Run({"encrypt", At("plain"), At("container")}).Status, 0);

    // A private copy of /dev/null: needs root to make.
    if (::mknod(At("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
    {
        const RunResult result = Run({"decrypt", At("container"), At("null")});
        EXPECT_EQ(result.Status, 0) << result.Err;
        // Replacing the output by renaming a new file over it would have turned the device node
        // into a regular file.
        EXPECT_EQ(std::filesystem::status(At("null")).type(), std::filesystem::file_type::character);
    }

    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    std::string piped;
    // Opening a FIFO blocks until the other end is opened too, so the reader needs its own thread
    // while this one waits for the tool. Its read ends when the tool closes the pipe.
    std::thread reader([&] { piped = ScratchFolder::Read(At("pipe")); });
    const RunResult toPipe = Run({"decrypt", At("container"), At("pipe")});
    // The join must come before piped is looked at, since the thread writes it.
    reader.join();
    EXPECT_EQ(toPipe.Status, 0) << toPipe.Err;
    EXPECT_EQ(piped, "the payload");
    EXPECT_TRUE(std::filesystem::is_fifo(At("pipe")));

    std::filesystem::create_directory(At("folder"));
    const RunResult toFolder = Run({"decrypt", At("container"), At("folder")});
    EXPECT_EQ(toFolder.Status, 2);
    EXPECT_NE(toFolder.Err.find("is not a regular file (a folder)"), std::string::npos) << toFolder.Err;
    EXPECT_TRUE(std::filesystem::is_directory(At("folder")));
    // Nothing may be put inside the folder either.
    EXPECT_TRUE(std::filesystem::is_empty(At("folder")));
}

// A FIFO as the input (or as a save file) would block a reader forever: refused, exit 2.
TEST_F(SaveToolTest, RefusesAnInputThatIsNotARegularFile)
{
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    for (const char* command : {"encrypt", "decrypt"})
    {
        const RunResult result = Run({command, At("pipe"), At("out")});
        EXPECT_EQ(result.Status, 2) << command;
        EXPECT_NE(result.Err.find("is a FIFO, not a regular file"), std::string::npos) << result.Err;
        EXPECT_FALSE(std::filesystem::exists(At("out")));
    }
    // The FIFO takes the exact path where show looks for the save of "Coins" in this data folder.
    ASSERT_EQ(::mkfifo(Saveable::SaveFilePathFor("Coins", _folder.Path()).c_str(), 0600), 0);
    const RunResult show = Run({"show", "Coins", "--data-dir", _folder.Path().string()});
    EXPECT_EQ(show.Status, 2);
    EXPECT_NE(show.Err.find("is a FIFO, not a regular file"), std::string::npos) << show.Err;
}

TEST_F(SaveToolTest, TokenIsTheSaveFileNameOfTheGame)
{
    // The name with spaces needs no quoting, because each argument reaches the tool as its own
    // string without a shell.
    for (const std::string name : {"Coins", "LevelProgression", "name with spaces"})
    {
        const RunResult token = Run({"token", name});
        ASSERT_EQ(token.Status, 0) << token.Err;
        // With an empty folder the path is the bare file name, which is what token prints before
        // its line end.
        EXPECT_EQ(token.Out, Saveable::SaveFilePathFor(name, "").string() + "\n");
    }
}

TEST_F(SaveToolTest, ShowPrintsTheValueTheGameSaved)
{
    persistence::Resource coins;
    coins.SetName("Coins");
    coins.OnEnable();
    coins.SetAmount(1234);
    persistence::LevelProgression progress;
    progress.SetName("Progress");
    progress.OnEnable();
    // A negative value shows that the four bytes are read as signed: -17 is stored as EF FF FF FF,
    // which would print as 4294967279 if read as unsigned.
    progress.SetCurrentLevel(-17);

    const std::pair<const char*, const char*> expected[] = {{"Coins", "1234\n"}, {"Progress", "-17\n"}};
    for (const auto& [name, value] : expected)
    {
        const RunResult shown = Run({"show", name, "--data-dir", _folder.Path().string()});
        EXPECT_EQ(shown.Status, 0) << shown.Err;
        EXPECT_EQ(shown.Out, value);
    }
}

TEST_F(SaveToolTest, ShowReadsTheDefaultDataFolder)
{
    // With no --data-dir the tool uses the engine's default: $XDG_DATA_HOME/typedrop.
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", _folder.Path().c_str(), 1);
    // Moves this process's data folder to the one the tool will work out from the variable, so
    // both use the same save file.
    engine::Application::SetPersistentDataPath(_folder / "typedrop");
    persistence::Resource coins;
    coins.SetName("Coins");
    coins.OnEnable();
    coins.SetAmount(55);

    const RunResult shown = Run({"show", "Coins"});
    // Restored right after the run. The pointer is only tested for null here, which keeps a
    // variable that was unset apart from one that was set but empty.
    previous != nullptr ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(shown.Status, 0) << shown.Err;
    EXPECT_EQ(shown.Out, "55\n");
}

TEST_F(SaveToolTest, ShowReportsAMissingOrDamagedSaveAndKeepsIt)
{
    const RunResult missing = Run({"show", "Coins", "--data-dir", _folder.Path().string()});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("no save file"), std::string::npos) << missing.Err;

    persistence::Resource coins;
    coins.SetName("Coins");
    coins.OnEnable();
    coins.SetAmount(3);
    Bytes bytes = ReadBytes(coins.FilePath());
    // One flipped bit is enough for the save to count as damaged.
    bytes[8] ^= 1;
    WriteBytes(coins.FilePath(), bytes);
    const RunResult damaged = Run({"show", "Coins", "--data-dir", _folder.Path().string()});
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_EQ(damaged.Err, "File destroyed\n");
    EXPECT_TRUE(std::filesystem::exists(coins.FilePath())) << "the tool only reads";
}

TEST_F(SaveToolTest, UsesThePasswordOfTheEnvironment)
{
    WriteBytes(At("plain"), Pattern(10));
    // Made before the variable is set, so this container and the token below belong to the default
    // password.
    ASSERT_EQ(Run({"encrypt", At("plain"), At("default")}).Status, 0);
    const std::string defaultToken = Run({"token", "Coins"}).Out;

    ::setenv(Saveable::PasswordVariable, "a password of our own", 1);
    EXPECT_NE(Run({"token", "Coins"}).Out, defaultToken);
    EXPECT_EQ(Run({"decrypt", At("default"), At("out")}).Status, 1) << "the default password no longer opens it";
    ASSERT_EQ(Run({"encrypt", At("plain"), At("own")}).Status, 0);
    // The password is given literally instead of through Saveable, which proves that the tool used
    // the variable's value.
    persistence::Encryption::DecryptFile(At("own"), At("own-back"), "a password of our own");
    EXPECT_EQ(ReadBytes(At("own-back")), Pattern(10));
}

TEST_F(SaveToolTest, HelpAndUsageErrorsNeverShowThePassword)
{
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("token NAME"), std::string::npos);
    EXPECT_NE(help.Out.find(Saveable::PasswordVariable), std::string::npos);
    EXPECT_EQ(help.Out.find(Saveable::Password()), std::string::npos);

    // No command, an unknown one, too few or too many arguments, an option without its value and
    // an unknown option. A lone "show" falls through to the general message, while the last two
    // cases are turned down by the option check of show itself.
    const std::vector<std::vector<std::string>> wrong = {{},
                                                         {"frobnicate"},
                                                         {"token"},
                                                         {"encrypt", "only-one"},
                                                         {"decrypt", "a", "b", "c"},
                                                         {"show"},
                                                         {"show", "Coins", "--data-dir"},
                                                         {"show", "Coins", "--verbose", "x"}};
    for (const auto& args : wrong)
    {
        const RunResult result = Run(args);
        // The empty case has no args[0] to print.
        EXPECT_EQ(result.Status, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(result.Err.find("Usage:"), std::string::npos);
        EXPECT_EQ(result.Err.find(Saveable::Password()), std::string::npos);
    }
}
} // namespace
} // namespace persistence_tests
