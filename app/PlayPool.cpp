#include "app/PlayPool.h"

#include "engine/core/Application.h"

#include <atomic>
#include <cstring>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app
{
namespace
{
/// One play's result, written by the process that played it into memory the pool shares.
struct Record
{
    int Filled = 0;
    int Won = 0;
    double WinSeconds = 0.0;
    char Error[240] = {};
};

/// What the pool's processes share: the next play to take, then one record per play.
struct Shared
{
    std::atomic<std::size_t> Next{0};
};

void Keep(Record& record, const std::string& error)
{
    std::strncpy(record.Error, error.c_str(), sizeof record.Error - 1);
}

/// Plays with a copy of the data folder in use as the data folder, so that what the play saves is
/// its own; the copy is removed and the data folder given back afterwards.
template <class Play> PlayOutcome WithOwnData(const std::filesystem::path& folder, Play&& play)
{
    const std::filesystem::path data = engine::Application::PersistentDataPath();
    PlayOutcome outcome;
    try
    {
        std::filesystem::copy(data, folder, std::filesystem::copy_options::recursive);
        engine::Application::SetPersistentDataPath(folder);
        outcome = play();
    }
    catch (const std::exception& e)
    {
        outcome = PlayOutcome{};
        outcome.Error = e.what();
    }
    engine::Application::SetPersistentDataPath(data);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return outcome;
}

[[noreturn]] void PlayInChild(LevelStart& start, const std::filesystem::path& folder, const CandidateScript& script,
                              double limit, Record& record)
{
    const PlayOutcome outcome = WithOwnData(folder, [&] { return start.Finish(script, limit); });
    record.Won = outcome.Won ? 1 : 0;
    record.WinSeconds = outcome.WinSeconds;
    Keep(record, outcome.Error);
    record.Filled = 1;
    // No destructors or exit handlers: they belong to the parent's state.
    _exit(0);
}

/// A worker: takes the next play not yet taken until none is left, and plays each in a process
/// forked from itself, so that every play starts from the state the pool was started in. Writes
/// the number of each finished play to `done`.
[[noreturn]] void Work(LevelStart& start, const std::vector<CandidateScript>& scripts,
                       const std::filesystem::path& root, double limit, Shared& shared, Record* records, int done)
{
    for (std::size_t i = shared.Next.fetch_add(1); i < scripts.size(); i = shared.Next.fetch_add(1))
    {
        Record& record = records[i];
        pid_t pid = fork();
        if (pid == 0)
        {
            PlayInChild(start, root / ("play-" + std::to_string(getpid())), scripts[i], limit, record);
        }
        int status = 0;
        if (pid < 0)
        {
            Keep(record, "cannot start a play process");
        }
        else if (waitpid(pid, &status, 0) != pid || record.Filled == 0)
        {
            Keep(record, WIFSIGNALED(status) ? "the play process died of signal " + std::to_string(WTERMSIG(status))
                                             : std::string("the play process ended without a result"));
        }
        record.Filled = 1;
        const std::uint32_t number = static_cast<std::uint32_t>(i);
        if (write(done, &number, sizeof number) != static_cast<ssize_t>(sizeof number))
        {
            _exit(1);
        }
    }
    _exit(0);
}

PlayOutcome OutcomeOf(const Record& record)
{
    PlayOutcome outcome;
    if (record.Filled == 0)
    {
        outcome.Error = "the play was lost with the process that took it";
        return outcome;
    }
    outcome.Won = record.Won != 0;
    outcome.WinSeconds = record.WinSeconds;
    outcome.Error = record.Error;
    return outcome;
}

/// Memory shared with the processes forked after it is made; unmapped with the object.
class SharedMemory
{
public:
    explicit SharedMemory(std::size_t size)
        : _size(size), _at(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
    {
        if (_at == MAP_FAILED)
        {
            throw std::runtime_error("cannot map memory to share with the play processes");
        }
    }
    ~SharedMemory() { munmap(_at, _size); }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    void* At() const { return _at; }

private:
    std::size_t _size;
    void* _at;
};
} // namespace

PlayPool::PlayPool(std::filesystem::path dataRoot, int jobs, double limit, bool inProcess)
    : _dataRoot(std::move(dataRoot)), _jobs(std::max(jobs, 1)), _limit(limit),
      _forks(CanForkPlays && !inProcess && _jobs > 1)
{
}

std::vector<PlayOutcome> PlayPool::PlayAll(engine::ContentDatabase& content, int level,
                                           const std::vector<CandidateScript>& scripts, const Progress& progress)
{
    if (scripts.empty())
    {
        return {};
    }
    return _forks ? PlayForked(content, level, scripts, progress) : PlayHere(content, level, scripts, progress);
}

std::vector<PlayOutcome> PlayPool::PlayHere(engine::ContentDatabase& content, int level,
                                            const std::vector<CandidateScript>& scripts, const Progress& progress)
{
    std::vector<PlayOutcome> outcomes;
    int won = 0;
    for (std::size_t i = 0; i < scripts.size(); ++i)
    {
        outcomes.push_back(WithOwnData(_dataRoot / ("play-" + std::to_string(i)),
                                       [&]
                                       {
                                           LevelStart start(content, level);
                                           return start.Finish(scripts[i], _limit);
                                       }));
        won += outcomes.back().Won ? 1 : 0;
        if (progress)
        {
            progress(static_cast<int>(i) + 1, won);
        }
    }
    _mostWorkers = std::max(_mostWorkers, 1);
    return outcomes;
}

std::vector<PlayOutcome> PlayPool::PlayForked(engine::ContentDatabase& content, int level,
                                              const std::vector<CandidateScript>& scripts, const Progress& progress)
{
    // Played up to the typing once; every play forks from here.
    LevelStart start(content, level);
    std::vector<PlayOutcome> outcomes(scripts.size());
    SharedMemory memory(sizeof(Shared) + scripts.size() * sizeof(Record));
    Shared& shared = *new (memory.At()) Shared;
    auto* records = reinterpret_cast<Record*>(static_cast<char*>(memory.At()) + sizeof(Shared));
    for (std::size_t i = 0; i < scripts.size(); ++i)
    {
        new (&records[i]) Record;
    }
    int fds[2];
    if (pipe(fds) != 0)
    {
        throw std::runtime_error("cannot make a pipe for the play processes");
    }
    std::vector<pid_t> workers;
    const int wanted = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(_jobs), scripts.size()));
    for (int w = 0; w < wanted; ++w)
    {
        pid_t pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            Work(start, scripts, _dataRoot, _limit, shared, records, fds[1]);
        }
        if (pid > 0)
        {
            workers.push_back(pid);
        }
    }
    close(fds[1]);
    _mostWorkers = std::max(_mostWorkers, static_cast<int>(workers.size()));
    // Every write end closes when the workers end: the reads then see the end of the pipe.
    int done = 0;
    int won = 0;
    std::uint32_t number = 0;
    while (!workers.empty() && read(fds[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number))
    {
        if (number < scripts.size())
        {
            ++done;
            won += records[number].Won != 0 ? 1 : 0;
            if (progress)
            {
                progress(done, won);
            }
        }
    }
    close(fds[0]);
    for (pid_t pid : workers)
    {
        waitpid(pid, nullptr, 0);
    }
    if (workers.empty())
    {
        throw std::runtime_error("cannot start a play process");
    }
    // With every process gone the records are final, whether or not a play's number reached
    // the pipe; a worker that died took its play with it, and that play says so.
    for (std::size_t i = 0; i < scripts.size(); ++i)
    {
        outcomes[i] = OutcomeOf(records[i]);
    }
    return outcomes;
}

} // namespace app
