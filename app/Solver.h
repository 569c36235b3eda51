#pragma once

#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app
{

/// scowl's lists of the most common English words, sizes 10, 20 and 35.
std::vector<std::filesystem::path> DefaultWordLists();

/// What `typedrop solve` is asked to do.
struct SolveOptions
{
    std::optional<int> Level;     // one level, or with All every level
    std::optional<int> LastLevel; // with Level, the levels Level to LastLevel
    bool All = false;
    bool Help = false;
    /// The word lists the candidates are drawn from: by default everyday words, the most common
    /// English words of Debian's scowl lists, which are what a player types.
    std::vector<std::filesystem::path> WordLists = DefaultWordLists();
    /// Words drawn from the word list for each level (the letter-and-space patterns come on top).
    int WordCount = 1000;
    /// The letters of the letter-and-space patterns: a narrow, a round and a wide one.
    std::string PatternLetters = "iow";
    /// Plays at once, each in a process of its own; 0 means one per processor. With one, or in a
    /// build that cannot fork, the plays run one after the other in this process.
    int Jobs = 0;
    /// Plays one after the other in this process even when forking could use more cores.
    bool InProcess = false;
    /// Chooses which words are drawn; the plays themselves always run as a plain run of the game.
    unsigned Seed = 1;
    bool Json = false;
    bool WriteSolutions = false;
    bool Progress = true;
    std::optional<std::filesystem::path> ContentDir;
    /// A rating file (as --json writes it): each level is played with only its best text there.
    std::optional<std::filesystem::path> Kept;
    /// Seconds after the go key after which a play that has not won counts as lost.
    double Limit = 8.0;
};

/// A winning text: what was typed, how long after the go key the level changed, and whether
/// it is a word of the word list (else a letter-and-space pattern).
struct Win
{
    std::string Text;
    double Seconds = 0.0;
    bool Word = false;
};

/// How one level fared against its candidates.
struct LevelRating
{
    int Level = 0;
    int RowDots = 0;
    int Candidates = 0;
    /// Candidates from the word list (the rest are letter-and-space patterns).
    int Words = 0;
    int Wins = 0;
    int WordWins = 0;
    /// Plays that went wrong (the game logged an error, or the play process failed).
    int Failures = 0;
    std::string FirstFailure;
    /// The share of candidates that win: the smaller, the harder the level.
    double WinShare = 0.0;
    std::optional<Win> Shortest;
    std::optional<Win> Quickest;
    /// The win --write-solutions writes: the quickest word, else the quickest pattern.
    std::optional<Win> Best;
    /// The first few winning words, in the word list's order.
    std::vector<std::string> WinningWords;
};

struct SolveReport
{
    std::vector<LevelRating> Levels;
    int Plays = 0;
    /// The usable words the word lists gave.
    int WordsRead = 0;
    /// The play processes that ran side by side at most (never more than there were plays).
    int Jobs = 0;
    double Seconds = 0.0;
};

/// Parses the arguments after "solve"; on bad arguments returns nothing and sets error.
std::optional<SolveOptions> ParseSolveCommandLine(const std::vector<std::string>& args, std::string& error);
std::string SolveUsageText();

/// Plays every candidate of every asked level and rates the levels. Progress lines go to
/// `progress` when given. Throws a content error for bad content and std::runtime_error for an
/// unknown level, an unreadable word list or a failure to start play processes.
SolveReport Solve(const SolveOptions& options, std::ostream* progress);

/// The report as a table for people, and as JSON for programs ("run" holds the timings, the
/// only part that differs between runs of the same inputs).
std::string ReportTable(const SolveReport& report);
nlohmann::json ReportJson(const SolveReport& report);

/// Writes content/solutions/level-N.script for every level with a win; returns the files written.
std::vector<std::filesystem::path> WriteSolutions(const SolveReport& report, const std::filesystem::path& contentRoot);

/// `typedrop solve`: parses, solves, prints and writes; returns the exit code.
int RunSolve(const std::vector<std::string>& args);

} // namespace app
