/*
 * Rates levels by playing them headless with many texts and counting which ones win. RunSolve
 * parses the arguments, then Solve reads each level's facts, builds candidate texts and their
 * scripts, has a PlayPool play them and passes the outcomes to Rate. The ratings are printed as a
 * table or as JSON, and WriteSolutions can turn each level's best win back into a script. A JSON
 * report can come back in through --kept, so ReadJson and KeptText depend on the keys that
 * ReportJson and WinJson write. Candidates, scripts and outcomes are matched by index, so their
 * order must stay the same from step to step.
 */
#include "app/Solver.h"

#include "app/AppRunner.h"
#include "app/Candidates.h"
#include "app/ParseNumber.h"
#include "app/PlayPool.h"
#include "app/ScratchFolder.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/level/AlphabetData.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"
#include "game/typing/TextAreaHandler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace app
{
namespace
{
// Winning words the report names for each level.
constexpr std::size_t WordsShown = 5;

/// What the solver needs to know of a level before it plays it.
struct LevelFacts
{
    // Levels in the whole game, not a property of this one level; Solve takes it from level 0 to
    // check the requested range.
    int Count = 0;
    // The typing row's LetterAmount, which limits the candidates together with Widths and is shown
    // as "dots" in the report.
    int RowDots = 0;
    // LetterSpace by character, for the space and a to z only; a letter without alphabet data has
    // no entry.
    LetterWidths Widths;
};

/// Reads the level count, the row's dots and the letters' widths from a level ready for typing.
LevelFacts ReadLevel(const LevelStart& start, int level)
{
    // An error logged during the start means the facts below may come from a half-built level, so
    // it stops the whole solve instead of counting as one failed play.
    if (!start.FirstError().empty())
    {
        throw std::runtime_error("level " + std::to_string(level) +
                                 " logged an error before typing: " + start.FirstError());
    }
    LevelFacts facts;
    game::LevelSystem* levels = game::LevelSystem::Instance();
    // The row is looked up through the current level's controller, so both pointers must be
    // checked before anything is read from them.
    if (levels == nullptr || levels->CurrentLevelController() == nullptr)
    {
        throw std::runtime_error("the game scene spawned no level");
    }
    facts.Count = levels->LevelCount();
    auto* row = levels->CurrentLevelController()->GetComponentInChildren<game::TextAreaHandler>(true);
    if (row == nullptr)
    {
        throw std::runtime_error("level " + std::to_string(level) + " has no typing row (TextAreaHandler)");
    }
    facts.RowDots = row->LetterAmount();
    for (const auto& [key, letter] : game::AlphabetData::Alphabet)
    {
        // The alphabet may hold other keys and empty entries. Only characters a candidate can be
        // made of are copied, and the range test also ensures that the narrowing to char below
        // loses nothing.
        if (letter && (key == ' ' || (key >= 'a' && key <= 'z')))
        {
            facts.Widths[static_cast<char>(key)] = letter->LetterSpace;
        }
    }
    return facts;
}

/// a beats b: fewer characters, then the quicker win, then the earlier candidate.
bool Shorter(const Win& a, const Win& b)
{
    if (a.Text.size() != b.Text.size())
    {
        return a.Text.size() < b.Text.size();
    }
    return a.Seconds < b.Seconds;
}
/// a beats b: the quicker win, then fewer characters.
bool Quicker(const Win& a, const Win& b)
{
    if (a.Seconds != b.Seconds)
    {
        return a.Seconds < b.Seconds;
    }
    return a.Text.size() < b.Text.size();
}

// Replaces best when it is empty or when win is strictly better. Both comparers return false for a
// full tie, so the earlier win stays and the result depends only on candidate order: of two
// equally long texts that both win after 1.5 s, the first one tried is kept.
void Keep(std::optional<Win>& best, const Win& win, bool (*better)(const Win&, const Win&))
{
    if (!best || better(win, *best))
    {
        best = win;
    }
}

// Folds the outcomes of one level into its rating in a single pass. outcomes[i] must belong to
// candidates[i], and there must be at least as many outcomes as candidates.
LevelRating Rate(int level, int rowDots, const std::vector<Candidate>& candidates,
                 const std::vector<PlayOutcome>& outcomes)
{
    LevelRating rating;
    rating.Level = level;
    rating.RowDots = rowDots;
    rating.Candidates = static_cast<int>(candidates.size());
    std::optional<Win> quickestWord;
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        // Counted before the outcome is looked at, so Words includes words that lost or failed,
        // while WordWins below counts winners only.
        rating.Words += candidates[i].Word ? 1 : 0;
        const PlayOutcome& outcome = outcomes[i];
        if (!outcome.Error.empty())
        {
            // Only the first failure's text is kept, as a sample for the report; later ones just
            // raise the count. A failed play is neither a win nor a candidate for any of the best
            // texts.
            if (rating.Failures++ == 0)
            {
                rating.FirstFailure = "\"" + candidates[i].Text + "\": " + outcome.Error;
            }
            continue;
        }
        if (!outcome.Won)
        {
            continue;
        }
        Win win{candidates[i].Text, outcome.WinSeconds, candidates[i].Word};
        ++rating.Wins;
        Keep(rating.Shortest, win, Shorter);
        Keep(rating.Quickest, win, Quicker);
        if (win.Word)
        {
            ++rating.WordWins;
            // Tracked apart from rating.Quickest because a pattern may be quicker than every word.
            // Only the choice of Best needs it, so it stays local.
            Keep(quickestWord, win, Quicker);
            if (rating.WinningWords.size() < WordsShown)
            {
                rating.WinningWords.push_back(win.Text);
            }
        }
    }
    // A word is preferred even when a pattern won sooner: if "i w" wins after 1.2 s and "to" after
    // 1.5 s, Quickest is "i w" but Best is "to". With no word win it falls back to Quickest, which
    // is itself empty when nothing won.
    rating.Best = quickestWord ? quickestWord : rating.Quickest;
    // Failed plays stay in the divisor: with 4 candidates, 1 win and 1 failure the share is 0.25,
    // not 0.33. The empty case is handled apart to avoid dividing zero by zero.
    rating.WinShare = candidates.empty() ? 0.0 : static_cast<double>(rating.Wins) / candidates.size();
    return rating;
}

// Formats a win for a table cell, such as "to" 1.50 s with the quotes included, or a dash when
// there is none, so that the column is never blank.
std::string Quoted(const std::optional<Win>& win)
{
    if (!win)
    {
        return "-";
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, " %.2f s", win->Seconds);
    return "\"" + win->Text + "\"" + seconds;
}

// A missing win becomes JSON null, so the key is present for every level. KeptText tells the two
// cases apart by testing for an object.
nlohmann::json WinJson(const std::optional<Win>& win)
{
    if (!win)
    {
        return nullptr;
    }
    return {{"text", win->Text}, {"seconds", win->Seconds}, {"word", win->Word}};
}

/// Where the plays keep their data folders: in memory where the system offers it, since every
/// play saves its preferences (each save synced to disk) and a synced file in memory costs nothing.
std::filesystem::path ScratchBase()
{
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    // The error_code overload makes a missing or unreadable folder count as false instead of
    // throwing, so systems without it fall through to the ordinary temporary folder.
    return std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
}

// Loads a report for --kept and checks only its outer shape, an object with a "levels" array; the
// entries are checked one by one in KeptText.
nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    // The last argument turns parse exceptions off: bad JSON gives a discarded value, so a missing
    // file, broken syntax and a wrong shape all end in the one message below, which names the
    // file.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || json.is_discarded() || !json.contains("levels") || !json["levels"].is_array())
    {
        throw std::runtime_error("cannot read the ratings '" + file.string() +
                                 "': expected the JSON typedrop solve --json writes");
    }
    return json;
}

/// The best text the rating file keeps for a level.
std::string KeptText(const nlohmann::json& ratings, int level, const std::filesystem::path& file)
{
    for (const nlohmann::json& rated : ratings["levels"])
    {
        // An entry without a level number reads as -1, which matches no level since they count
        // from 0. Each step is tested before the next is read, so a level rated without a win,
        // whose best is null, is passed over and ends in the error below.
        if (rated.value("level", -1) == level && rated.contains("best") && rated["best"].is_object() &&
            rated["best"].contains("text") && rated["best"]["text"].is_string())
        {
            return rated["best"]["text"];
        }
    }
    throw std::runtime_error("the ratings '" + file.string() + "' keep no best text for level " +
                             std::to_string(level));
}

// Accepts a number only if it parses and is at least low: with low 1, "0" is refused. The bound is
// tested on out itself, so out is meaningful only when this returns true.
bool ReadInt(const std::string& text, int low, int& out)
{
    return ParseNumber(text, out) && out >= low;
}
} // namespace

// The initial value of SolveOptions::WordLists. Whether the files exist isn't checked here, and
// with --kept they are not read at all.
std::vector<std::filesystem::path> DefaultWordLists()
{
    const std::filesystem::path scowl = "/usr/share/dict/scowl";
    return {scowl / "english-words.10", scowl / "english-words.20", scowl / "english-words.35"};
}

// Printed to the output for --help and to the error stream after bad arguments. The defaults it
// quotes (1000 words, iow, seed 1, 8 seconds) are plain text, so they must be changed together
// with those in SolveOptions.
std::string SolveUsageText()
{
    return "usage: typedrop solve (--level N | --all) [options]\n"
           "\n"
           "Plays a level headless with many texts that fit its typing row (everyday words and\n"
           "short letter-and-space patterns), in parallel processes, and rates it: the\n"
           "winning texts, the shortest and the quickest win, and the share of texts that win\n"
           "(the smaller, the harder the level).\n"
           "\n"
           "  --level N           rate level index N\n"
           "  --to M              with --level N, rate the levels N to M\n"
           "  --all               rate every level\n"
           "  --words FILE        a word list to use instead of the everyday words (Debian's scowl\n"
           "                      lists english-words.10, .20 and .35); repeat it for more lists\n"
           "  --candidates N      words drawn from the list for each level (default 1000)\n"
           "  --patterns LETTERS  the letters of the letter-and-space patterns (default iow)\n"
           "  --seed N            chooses which words are drawn (default 1)\n"
           "  --kept RATINGS      play each level only with its best text in RATINGS (a --json report)\n"
           "  --jobs N            plays at once (default: one per processor)\n"
           "  --in-process        play one after the other in this process instead of forking\n"
           "  --limit SECONDS     a play not won this long after the go key is lost (default 8)\n"
           "  --content DIR       the content folder to use (default: the project's own)\n"
           "  --json              print the report as JSON\n"
           "  --write-solutions   write content/solutions/level-N.script from each level's best win\n"
           "  --quiet             no progress lines\n"
           "  --help              show this text\n";
}

// Walks the arguments once, then checks the combinations, so options may come in any order. error
// must be empty on entry, because several branches take a filled error as a message already set by
// value().
std::optional<SolveOptions> ParseSolveCommandLine(const std::vector<std::string>& args, std::string& error)
{
    SolveOptions options;
    bool ownLists = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop doesn't
        // read it as an option. The text is taken as it stands, even if it begins with dashes.
        auto value = [&](std::string& out)
        {
            if (i + 1 >= args.size())
            {
                error = "solve: " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        int number = 0;
        if (arg == "--all" || arg == "--json" || arg == "--write-solutions" || arg == "--quiet" || arg == "--help" ||
            arg == "-h" || arg == "--in-process")
        {
            // Each flag is merged into its old value, so a later flag handled by this same branch
            // doesn't reset an earlier one. Progress works the other way round: it starts true and
            // --quiet clears it for good.
            options.All |= arg == "--all";
            options.InProcess |= arg == "--in-process";
            options.Json |= arg == "--json";
            options.WriteSolutions |= arg == "--write-solutions";
            options.Progress &= arg != "--quiet";
            options.Help |= arg == "--help" || arg == "-h";
        }
        else if (arg == "--level" || arg == "--to" || arg == "--candidates" || arg == "--jobs" || arg == "--seed")
        {
            // --jobs starts at 1 because 0 is the internal default for one play per processor,
            // which is asked for by leaving the option out.
            const int low = arg == "--jobs" ? 1 : 0;
            if (!value(v) || !ReadInt(v, low, number))
            {
                // A missing value has already set its own message, which is kept; the text here is
                // for a value that was given but is no whole number or too small.
                error = error.empty() ? "solve: " + arg + " expects a whole number from " + std::to_string(low) +
                                            " up, got '" + v + "'"
                                      : error;
                return std::nullopt;
            }
            if (arg == "--level" || arg == "--to")
            {
                (arg == "--level" ? options.Level : options.LastLevel) = number;
            }
            else if (arg == "--candidates")
            {
                options.WordCount = number;
            }
            else if (arg == "--jobs")
            {
                options.Jobs = number;
            }
            else
            {
                // The cast can't wrap, since ReadInt has refused negative numbers.
                options.Seed = static_cast<unsigned>(number);
            }
        }
        else if (arg == "--limit")
        {
            double seconds = 0;
            if (!value(v) || !ParseSeconds(v, seconds) || seconds <= 0.0)
            {
                error = error.empty() ? "solve: --limit expects seconds above 0, got '" + v + "'" : error;
                return std::nullopt;
            }
            options.Limit = seconds;
        }
        else if (arg == "--kept")
        {
            if (!value(v))
            {
                return std::nullopt;
            }
            options.Kept = v;
        }
        else if (arg == "--words" || arg == "--content")
        {
            if (!value(v))
            {
                return std::nullopt;
            }
            if (arg == "--content")
            {
                options.ContentDir = v;
            }
            else
            {
                // The first --words replaces the everyday lists; more add lists.
                if (!ownLists)
                {
                    options.WordLists.clear();
                    ownLists = true;
                }
                options.WordLists.emplace_back(v);
            }
        }
        else if (arg == "--patterns")
        {
            // An empty value passes this test, as all_of holds when there are no characters to
            // check.
            if (!value(v) || !std::all_of(v.begin(), v.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            {
                error = error.empty() ? "solve: --patterns expects letters a to z, got '" + v + "'" : error;
                return std::nullopt;
            }
            options.PatternLetters = v;
        }
        else
        {
            error = "solve: unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // The two sides are equal when both --level and --all were given or when neither was, and both
    // cases are refused. Solve relies on this: without All it reads Level unchecked.
    if (!options.Help && options.All == options.Level.has_value())
    {
        error = "solve: give either --level N or --all";
        return std::nullopt;
    }
    // This also refuses --to together with --all, where no Level is set. Equal bounds are allowed:
    // --level 3 --to 3 rates just level 3.
    if (options.LastLevel && (!options.Level || *options.LastLevel < *options.Level))
    {
        error = "solve: --to M needs --level N with N no more than M";
        return std::nullopt;
    }
    return options;
}

// Runs the whole solve. The options must have either All or Level set, as the parser guarantees.
// Failures of single plays end up in the ratings, while anything that prevents a level from being
// read or played is thrown and gives no partial report.
SolveReport Solve(const SolveOptions& options, std::ostream* progress)
{
    // A steady clock, so a change of the system time during a long solve can't distort the
    // duration or the plays per second.
    const auto began = std::chrono::steady_clock::now();
    RegisterAllTypes();
    const std::vector<std::string> words = options.Kept ? std::vector<std::string>{} : ReadWordLists(options.WordLists);
    const std::optional<nlohmann::json> kept =
        options.Kept ? std::optional<nlohmann::json>(ReadJson(*options.Kept)) : std::nullopt;
    // Declared before the pool, which works inside this folder, so the pool is destroyed first.
    ScratchFolder scratch("typedrop-solve", ScratchBase());
    const std::filesystem::path levelData = scratch.Path() / "level";
    std::filesystem::create_directories(levelData);
    // Set before any level is started, so that the starts made here to read facts keep their data
    // in the scratch folder and not in the player's own.
    engine::Application::SetPersistentDataPath(levelData);
    engine::ContentDatabase content(options.ContentDir ? *options.ContentDir : DefaultContentRoot());

    // The count is known only from a started game, so level 0 is started just for that. The
    // temporary start lives until the end of this statement, and ReadLevel returns its facts by
    // value, so nothing refers to it afterwards.
    const int count = ReadLevel(LevelStart(content, 0), 0).Count;
    std::vector<int> levels;
    if (options.All)
    {
        for (int level = 0; level < count; ++level)
        {
            levels.push_back(level);
        }
    }
    else if (options.LastLevel.value_or(*options.Level) >= count)
    {
        throw std::runtime_error("there is no level " + std::to_string(options.LastLevel.value_or(*options.Level)) +
                                 ": the game has " + std::to_string(count) + " levels, 0 to " +
                                 std::to_string(count - 1));
    }
    else
    {
        for (int level = *options.Level; level <= options.LastLevel.value_or(*options.Level); ++level)
        {
            levels.push_back(level);
        }
    }

    SolveReport report;
    report.WordsRead = static_cast<int>(words.size());
    // hardware_concurrency may return 0 when the number is unknown; the max turns that into one
    // job.
    const int jobs =
        options.Jobs > 0 ? options.Jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    PlayPool pool(scratch.Path(), jobs, options.Limit, options.InProcess);
    for (int level : levels)
    {
        // Read from a start of its own, gone before the plays: a play in this process is a run of
        // its own, and one run is played at a time.
        const LevelFacts facts = ReadLevel(LevelStart(content, level), level);
        // With --kept the level gets exactly one candidate, so its win share can only be 0 or 1.
        // Otherwise the widths and dots just read decide which words and patterns suit this row.
        const std::vector<Candidate> candidates =
            kept ? std::vector<Candidate>{{KeptText(*kept, level, *options.Kept), true}}
                 : CandidatesFor(words, facts.Widths, facts.RowDots, options.WordCount, options.Seed,
                                 options.PatternLetters);
        std::vector<CandidateScript> scripts;
        for (const Candidate& candidate : candidates)
        {
            // One script per candidate in the same order, because a script's index is all that
            // links its outcome back to the text in Rate.
            scripts.push_back(ScriptFor(level, candidate.Text));
        }
        // Reports every 25th play and the last one: 60 scripts give lines at 25, 50 and 60. The
        // carriage return overwrites the previous count in place, and the flush is needed because
        // no newline follows until the level is done.
        auto show = [&](int done, int won)
        {
            if (progress != nullptr && (done % 25 == 0 || done == static_cast<int>(scripts.size())))
            {
                *progress << "\rlevel " << level << ": " << done << "/" << scripts.size() << " played, " << won
                          << " won" << std::flush;
            }
        };
        std::vector<PlayOutcome> outcomes = pool.PlayAll(content, level, scripts, show);
        if (progress != nullptr)
        {
            *progress << "\n";
        }
        report.Levels.push_back(Rate(level, facts.RowDots, candidates, outcomes));
        report.Plays += static_cast<int>(scripts.size());
    }
    // Read after all levels, as it is the peak the pool reached and not the number of jobs
    // requested.
    report.Jobs = pool.MostWorkers();
    report.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return report;
}

// Builds one row per level and a closing summary. The widths in the row format match those of the
// header, so a column must be changed in both.
std::string ReportTable(const SolveReport& report)
{
    std::ostringstream out;
    char line[512];
    std::snprintf(line, sizeof line, "%5s %4s %6s %5s %7s  %-22s %-22s %s\n", "level", "dots", "tried", "wins", "share",
                  "shortest win", "quickest win", "winning words");
    out << line;
    for (const LevelRating& r : report.Levels)
    {
        std::string words;
        for (const std::string& word : r.WinningWords)
        {
            words += (words.empty() ? "" : ", ") + word;
        }
        std::snprintf(line, sizeof line, "%5d %4d %6d %5d %6.1f%%  %-22s %-22s %s\n", r.Level, r.RowDots, r.Candidates,
                      r.Wins, 100.0 * r.WinShare, Quoted(r.Shortest).c_str(), Quoted(r.Quickest).c_str(),
                      words.empty() ? "-" : words.c_str());
        out << line;
        // Failures get a line of their own under the level, because they lower the win share and
        // would otherwise make a level look harder than it is.
        if (r.Failures > 0)
        {
            out << "      " << r.Failures << " play(s) failed; first: " << r.FirstFailure << "\n";
        }
    }
    std::snprintf(line, sizeof line, "%d plays of %d words and the patterns in %.1f s on %d processes (%.0f plays/s)\n",
                  report.Plays, report.WordsRead, report.Seconds, report.Jobs,
                  report.Seconds > 0 ? report.Plays / report.Seconds : 0.0);
    out << line;
    return out.str();
}

// The keys are a file format as well as output: --kept needs "levels" and, in each entry, "level"
// and "best" with its "text". Renaming one of these makes saved ratings unusable.
nlohmann::json ReportJson(const SolveReport& report)
{
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelRating& r : report.Levels)
    {
        levels.push_back({{"level", r.Level},
                          {"dots", r.RowDots},
                          {"candidates", r.Candidates},
                          {"words", r.Words},
                          {"wins", r.Wins},
                          {"wordWins", r.WordWins},
                          {"winShare", r.WinShare},
                          {"failures", r.Failures},
                          {"firstFailure", r.FirstFailure},
                          {"shortest", WinJson(r.Shortest)},
                          {"quickest", WinJson(r.Quickest)},
                          {"best", WinJson(r.Best)},
                          {"winningWords", r.WinningWords}});
    }
    return {{"levels", levels},
            {"run",
             {{"plays", report.Plays},
              {"wordsRead", report.WordsRead},
              {"jobs", report.Jobs},
              {"seconds", report.Seconds},
              {"playsPerSecond", report.Seconds > 0 ? report.Plays / report.Seconds : 0.0}}}};
}

// Overwrites the script of each level that has a win. A level without one is skipped, so a
// solution already in the folder stays as it is. Scripts come from ScriptFor, as they did for the
// plays, so the file holds the same script that won.
std::vector<std::filesystem::path> WriteSolutions(const SolveReport& report, const std::filesystem::path& contentRoot)
{
    std::vector<std::filesystem::path> written;
    std::filesystem::create_directories(contentRoot / "solutions");
    for (const LevelRating& r : report.Levels)
    {
        if (!r.Best)
        {
            continue;
        }
        auto file = contentRoot / "solutions" / ("level-" + std::to_string(r.Level) + ".script");
        std::ofstream out(file);
        out << ScriptFor(r.Level, r.Best->Text).ScriptText;
        // Closed before the check: a short text waits in the stream's buffer, and a full disk
        // or a failing device shows only when it is written out.
        out.close();
        if (!out)
        {
            throw std::runtime_error("cannot write the solution '" + file.string() + "'");
        }
        written.push_back(file);
    }
    return written;
}

// Maps each way a solve can end to an exit code. Reports and help go to the standard output, while
// progress, errors and the names of written files go to the error stream, so a redirected JSON
// report stays parseable.
int RunSolve(const std::vector<std::string>& args)
{
    std::string error;
    std::optional<SolveOptions> options = ParseSolveCommandLine(args, error);
    if (!options)
    {
        std::cerr << "typedrop: " << error << "\n" << SolveUsageText();
        return ExitBadArguments;
    }
    if (options->Help)
    {
        std::cout << SolveUsageText();
        return ExitOk;
    }
    // Added only once there is something to run. Every return after this point must pass
    // RemoveSink at the end, which is why the handlers set code instead of returning.
    int sink = engine::Log::AddSink(TerminalSink);
    int code = ExitOk;
    try
    {
        SolveReport report = Solve(*options, options->Progress ? &std::cerr : nullptr);
        // Printed before the solutions are written, so a failed write doesn't cost the user the
        // results of a long solve.
        std::cout << (options->Json ? ReportJson(report).dump(2) + "\n" : ReportTable(report));
        if (options->WriteSolutions)
        {
            for (const auto& file :
                 WriteSolutions(report, options->ContentDir ? *options->ContentDir : DefaultContentRoot()))
            {
                std::cerr << "wrote " << file.string() << "\n";
            }
        }
        // A play that went wrong makes the command fail even though the report was printed. A
        // level nobody won is a valid result and doesn't count as a failure.
        bool failed = std::any_of(report.Levels.begin(), report.Levels.end(),
                                  [](const LevelRating& r) { return r.Failures > 0; });
        code = failed ? ExitRuntimeError : ExitOk;
    }
    catch (const engine::ContentError& e)
    {
        std::cerr << "typedrop: bad content: " << e.what() << "\n";
        code = ExitBadContent;
    }
    catch (const WordListError& e)
    {
        std::cerr << "typedrop: solve: " << e.what() << "\n";
        code = ExitBadArguments;
    }
    catch (const std::exception& e)
    {
        std::cerr << "typedrop: solve: " << e.what() << "\n";
        code = ExitRuntimeError;
    }
    engine::Log::RemoveSink(sink);
    return code;
}

} // namespace app
