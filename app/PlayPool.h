#pragma once

#include "app/LevelPlay.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace app
{

/// Whether this build can fork play processes (the browser's cannot).
#ifdef __EMSCRIPTEN__
constexpr bool CanForkPlays = false;
#else
constexpr bool CanForkPlays = true;
#endif

/// Plays candidate scripts on a level, each as a fresh run of the game from the level's start.
///
/// A run's state is its runtime's, so plays can follow one another in this process: each makes
/// its own LevelStart and plays on from it. That is how plays run with one job, in a build that
/// cannot fork, or when asked (`inProcess`). Forking serves only to use more cores: the level is
/// played up to the typing once, then `jobs` worker processes are forked from that state; each
/// takes the next play not yet taken and forks its play from itself, so every play has the same
/// start and pays only for its own frames. Either way each play gets a copy of the data folder
/// in use, under `dataRoot`, removed when it ends, and the outcomes are the same.
class PlayPool
{
public:
    /// Called after each finished play with how many have finished and how many of them won.
    using Progress = std::function<void(int done, int won)>;

    PlayPool(std::filesystem::path dataRoot, int jobs, double limit, bool inProcess = false);

    /// The outcomes in the order of the scripts, which do not depend on how many workers play
    /// them, nor on whether they fork. Throws std::runtime_error when no worker can be started; a
    /// play whose process fails gives an outcome with an error.
    std::vector<PlayOutcome> PlayAll(engine::ContentDatabase& content, int level,
                                     const std::vector<CandidateScript>& scripts, const Progress& progress);

    /// The most processes that played side by side in one PlayAll: `jobs`, or fewer when there
    /// were fewer plays; 1 when the plays ran in this process.
    int MostWorkers() const { return _mostWorkers; }
    /// Whether the plays fork (else they run one after the other in this process).
    bool Forks() const { return _forks; }

private:
    std::vector<PlayOutcome> PlayForked(engine::ContentDatabase& content, int level,
                                        const std::vector<CandidateScript>& scripts, const Progress& progress);
    std::vector<PlayOutcome> PlayHere(engine::ContentDatabase& content, int level,
                                      const std::vector<CandidateScript>& scripts, const Progress& progress);

    std::filesystem::path _dataRoot;
    int _jobs;
    int _mostWorkers = 0;
    double _limit;
    bool _forks;
};

} // namespace app
