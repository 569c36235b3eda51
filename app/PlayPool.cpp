#include "app/PlayPool.h"

#include "engine/core/Application.h"

#include <cstring>
#include <map>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace app
{
namespace
{
/// What a play process writes to its pipe: one record, smaller than a pipe's atomic write.
struct Record
{
    int Won = 0;
    double WinSeconds = 0.0;
    char Error[240] = {};
};

struct Running
{
    int Fd;
    std::size_t Index;
};

[[noreturn]] void PlayInChild(LevelStart& start, const std::filesystem::path& folder, const CandidateScript& script,
                              double limit, int fd)
{
    Record record;
    try
    {
        std::filesystem::copy(engine::Application::PersistentDataPath(), folder,
                              std::filesystem::copy_options::recursive);
        engine::Application::SetPersistentDataPath(folder);
        PlayOutcome outcome = start.Finish(script, limit);
        record.Won = outcome.Won ? 1 : 0;
        record.WinSeconds = outcome.WinSeconds;
        std::strncpy(record.Error, outcome.Error.c_str(), sizeof record.Error - 1);
    }
    catch (const std::exception& e)
    {
        std::strncpy(record.Error, e.what(), sizeof record.Error - 1);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    bool written = write(fd, &record, sizeof record) == static_cast<ssize_t>(sizeof record);
    // No destructors or exit handlers: they belong to the parent's state.
    _exit(written ? 0 : 1);
}

PlayOutcome Collect(int fd, int status)
{
    Record record;
    ssize_t got = read(fd, &record, sizeof record);
    close(fd);
    PlayOutcome outcome;
    if (got != static_cast<ssize_t>(sizeof record) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        outcome.Error = WIFSIGNALED(status) ? "the play process died of signal " + std::to_string(WTERMSIG(status))
                                            : std::string("the play process ended without a result");
        return outcome;
    }
    outcome.Won = record.Won != 0;
    outcome.WinSeconds = record.WinSeconds;
    outcome.Error = record.Error;
    return outcome;
}
} // namespace

PlayPool::PlayPool(std::filesystem::path dataRoot, int jobs, double limit)
    : _dataRoot(std::move(dataRoot)), _jobs(std::max(jobs, 1)), _limit(limit)
{
}

std::vector<PlayOutcome> PlayPool::PlayAll(LevelStart& start, const std::vector<CandidateScript>& scripts,
                                           const Progress& progress)
{
    std::vector<PlayOutcome> outcomes(scripts.size());
    std::map<pid_t, Running> running;
    int done = 0;
    int won = 0;
    auto reapOne = [&]
    {
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (pid < 0 || it == running.end())
        {
            throw std::runtime_error("lost track of the play processes");
        }
        PlayOutcome& outcome = outcomes[it->second.Index];
        outcome = Collect(it->second.Fd, status);
        running.erase(it);
        ++done;
        won += outcome.Won ? 1 : 0;
        if (progress)
        {
            progress(done, won);
        }
    };
    for (std::size_t i = 0; i < scripts.size(); ++i)
    {
        while (static_cast<int>(running.size()) >= _jobs)
        {
            reapOne();
        }
        int fds[2];
        if (pipe(fds) != 0)
        {
            throw std::runtime_error("cannot make a pipe for a play process");
        }
        pid_t pid = fork();
        if (pid < 0)
        {
            close(fds[0]);
            close(fds[1]);
            throw std::runtime_error("cannot start a play process");
        }
        if (pid == 0)
        {
            close(fds[0]);
            PlayInChild(start, _dataRoot / ("play-" + std::to_string(getpid())), scripts[i], _limit, fds[1]);
        }
        close(fds[1]);
        running.emplace(pid, Running{fds[0], i});
    }
    while (!running.empty())
    {
        reapOne();
    }
    return outcomes;
}

} // namespace app
