#pragma once

#include "app/LevelPlay.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace app
{

/// Plays candidate scripts on a level in parallel once this process has played the level up to
/// the typing. The game's runtime is single-threaded and its state is the process's, so each
/// play runs in a process of its own forked from that state: every play has the same start and
/// pays only for its own frames. `jobs` worker processes are forked once per call; each takes
/// the next play not yet taken and forks its play from itself, so the forking is shared out
/// too. Each play gets a copy of the data folder in use, under `dataRoot`, removed when it ends.
class PlayPool
{
public:
    /// Called after each finished play with how many have finished and how many of them won.
    using Progress = std::function<void(int done, int won)>;

    PlayPool(std::filesystem::path dataRoot, int jobs, double limit);

    /// The outcomes in the order of the scripts, which do not depend on how many workers play
    /// them. Throws std::runtime_error when no worker can be started; a play whose process
    /// fails gives an outcome with an error.
    std::vector<PlayOutcome> PlayAll(LevelStart& start, const std::vector<CandidateScript>& scripts,
                                     const Progress& progress);

    /// The most worker processes one PlayAll started: `jobs`, or fewer when there were fewer
    /// plays.
    int MostWorkers() const { return _mostWorkers; }

private:
    std::filesystem::path _dataRoot;
    int _jobs;
    int _mostWorkers = 0;
    double _limit;
};

} // namespace app
