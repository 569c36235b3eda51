#pragma once

#include "app/LevelPlay.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace app
{

/// Plays candidate scripts on a level in parallel, each in a process forked from this one once
/// it has played the level up to the typing: the game's runtime is single-threaded and its state
/// is the process's, so a process of its own gives every play the same start, and each pays only
/// for its own frames. Each play gets a copy of the data folder in use, under `dataRoot`,
/// removed when it ends.
class PlayPool
{
public:
    /// Called after each finished play with how many have finished and how many of them won.
    using Progress = std::function<void(int done, int won)>;

    PlayPool(std::filesystem::path dataRoot, int jobs, double limit);

    /// The outcomes in the order of the scripts. Throws std::runtime_error when no process
    /// can be started; a play process that fails gives an outcome with an error.
    std::vector<PlayOutcome> PlayAll(LevelStart& start, const std::vector<CandidateScript>& scripts,
                                     const Progress& progress);

private:
    std::filesystem::path _dataRoot;
    int _jobs;
    double _limit;
};

} // namespace app
