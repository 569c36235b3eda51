/*
 * Composes candidate levels in batches, proves them by play and writes out the ones that hold.
 * RunGenerate drives the loop; Prove writes a batch's layouts into a scratch copy of the game's
 * content, has the solver play them, then plays the survivors again with a mechanic taken out. The
 * Rejection text carries a candidate's state between the steps: while it is empty the candidate is
 * still in the running, and once it is set the later steps pass it by. Ratings are matched to
 * candidates by order alone, so the loops that collect layouts and those that read ratings must
 * skip the same candidates. The scratch copy has to exist before the first batch is proved.
 */
#include "app/Generator.h"

#include "app/AppRunner.h"
#include "app/LevelComposer.h"
#include "app/LevelPlay.h"
#include "app/ParseNumber.h"
#include "app/ScratchFolder.h"
#include "app/Solver.h"
#include "app/TierMix.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable; posix_spawnp below needs it to hand the
// child our environment.
extern char** environ;

namespace app
{
namespace
{
// Counts different words, so a level that only two words can win is refused however many plays it
// took.
constexpr int WordsToWin = 3;
constexpr double TrivialShare = 0.9;
/// Taken out, a mechanic that matters moves the share of winning words by this part of it.
constexpr double MattersBy = 1.0 / 3.0;
/// Candidates proved together: one run of the content writer and of the solver for all.
constexpr int BatchSize = 12;

/// One candidate and what its proof found.
struct Candidate
{
    // Goes into the composer together with the seed and also picks the tier when none was asked
    // for, so renumbering candidates changes the levels a seed gives.
    int Number = 0;
    ComposedLevel Level;
    // Stays empty for a candidate refused before its proof, either for lack of room or because of
    // the tier's mix.
    std::optional<LevelRating> Rating;
    // Runs parallel to Level.Mechanics: entry m is the word share with mechanic m taken out. It
    // stays empty when the level's own rating already refused it.
    std::vector<double> SharesWithout;
    // Empty means not refused so far; after the main loop it means kept.
    std::string Rejection;
};

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::trunc);
    out << text;
    // A file that could not be opened leaves the stream failed as well, so this check also reports
    // a missing folder.
    if (!out)
    {
        throw std::runtime_error("cannot write " + file.string());
    }
}

/// Writes the layouts as level templates into the content folder with the content writer, the
/// same code that writes the hand-made levels. Runs python3 with its arguments as they are, no
/// shell in between.
void WriteLevels(const std::vector<LevelLayout>& layouts, const std::filesystem::path& scratch,
                 const std::filesystem::path& content)
{
    nlohmann::json rows = nlohmann::json::array();
    for (const LevelLayout& layout : layouts)
    {
        rows.push_back(layout.ToJson());
    }
    const std::filesystem::path file = scratch / "layouts.json";
    WriteText(file, rows.dump() + "\n");
    std::vector<std::string> args = {"python3",   std::string(TYPEDROP_TOOLS_DIR) + "/make_content.py",
                                     "--layouts", file.string(),
                                     "--out",     content.string()};
    // Holds pointers into the strings of args, so args must neither change nor go away before the
    // child is started.
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    // The spawn call finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
#ifdef __EMSCRIPTEN__
    // A page starts no programs (and its C library has no posix_spawn).
    throw std::runtime_error("the content writer (tools/content/make_content.py) cannot run in a browser");
#else
    pid_t child = 0;
    // Returns an error number instead of setting errno, hence the comparison with 0. The name is
    // looked up on the PATH.
    if (posix_spawnp(&child, "python3", nullptr, nullptr, argv.data(), environ) != 0)
    {
        throw std::runtime_error("cannot start python3 for the content writer (tools/content/make_content.py)");
    }
    int status = 0;
    // Waits for the writer to finish, because the solver reads the files it leaves behind straight
    // afterwards.
    waitpid(child, &status, 0);
    // The exit code means something only after a normal exit, so that is tested first; a writer
    // ended by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        throw std::runtime_error("the content writer failed on " + file.string());
    }
#endif
}

// Rounds to whole percents for messages only; the judgements compare the unrounded shares. A share
// of 0.893 reads "89 %".
std::string Percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", 100.0 * share);
    return text;
}

/// The share of everyday words that win: what a player types, whatever the patterns do.
double WordShare(const LevelRating& r)
{
    // The cast keeps this from being an integer division, which would give 0 for any share below
    // one. No words played counts as a share of 0.
    return r.Words > 0 ? static_cast<double>(r.WordWins) / r.Words : 0.0;
}

/// Why the level's own rating refuses it, or nothing when it holds.
std::string JudgeRating(const LevelRating& r)
{
    // Failed plays come first, since the win counts of a level whose plays broke off say little
    // about it.
    if (r.Failures > 0)
    {
        return std::to_string(r.Failures) + " play(s) failed; first: " + r.FirstFailure;
    }
    if (r.WordWins < WordsToWin)
    {
        return "won by " + std::to_string(r.WordWins) + " different word(s); it needs " + std::to_string(WordsToWin);
    }
    // The limit itself is refused: with 150 words, 135 wins make 0.9 and are too many, while 134
    // pass.
    if (WordShare(r) >= TrivialShare)
    {
        return "too easy: " + Percent(WordShare(r)) + " of the words win; it needs under " + Percent(TrivialShare);
    }
    return {};
}

/// Why a mechanic taken out refuses the candidate, or nothing when every mechanic matters.
std::string JudgeMechanics(const Candidate& c)
{
    const double share = WordShare(*c.Rating);
    // The change is measured relative to the full level's share and counts in both directions.
    // With a share of 0.30 a mechanic must move it by about 0.10: 0.25 without it is refused, 0.15
    // or 0.45 passes. JudgeRating has already required some winning words, so the share is above
    // zero here; at zero no difference would be small enough to refuse.
    for (std::size_t m = 0; m < c.SharesWithout.size(); ++m)
    {
        if (std::fabs(share - c.SharesWithout[m]) < MattersBy * share)
        {
            return "the " + c.Level.Mechanics[m] + " does not matter: " + Percent(c.SharesWithout[m]) +
                   " of the words win without it, " + Percent(share) + " with it";
        }
    }
    return {};
}

/// Plays the layouts in the scratch content with the solver; one rating per layout, in order.
std::vector<LevelRating> Rate(const std::vector<LevelLayout>& layouts, const GenerateOptions& options,
                              const ScratchFolder& scratch)
{
    // Nothing to play, so neither python3 nor the solver is started. This happens when a whole
    // batch is refused before a proof.
    if (layouts.empty())
    {
        return {};
    }
    const std::filesystem::path content = scratch.Path() / "content";
    // Replaces the levels of the previous run in the same folder, so two ratings must not run at
    // once on one scratch folder.
    WriteLevels(layouts, scratch.Path(), content);
    SolveOptions solve;
    solve.All = true;
    solve.ContentDir = content;
    solve.WordCount = options.WordCount;
    solve.PatternLetters = options.PatternLetters;
    solve.Jobs = options.Jobs;
    return Solve(solve, nullptr).Levels;
}

/// Proves a batch of composed candidates: first each level, then, for those it keeps, the level
/// with each of its mechanics taken out.
void Prove(std::vector<Candidate>& batch, const GenerateOptions& options, const ScratchFolder& scratch)
{
    // Only candidates still in the running get a layout. If 5 of 12 were refused while composing,
    // 7 layouts are played and the ratings have 7 entries.
    std::vector<LevelLayout> layouts;
    for (const Candidate& c : batch)
    {
        if (c.Rejection.empty())
        {
            layouts.push_back(c.Level.Layout);
        }
    }
    std::vector<LevelRating> ratings = Rate(layouts, options, scratch);
    // The list is used again for the second round, which holds one layout per mechanic of the
    // levels that passed.
    layouts.clear();
    std::size_t next = 0;
    for (Candidate& c : batch)
    {
        if (c.Rejection.empty())
        {
            // Advances only for candidates that put a layout in the list, which keeps rating and
            // candidate in step. The test above must therefore be the same as in the collecting
            // loop.
            c.Rating = ratings[next++];
            c.Rejection = JudgeRating(*c.Rating);
            // Testing Rejection in the loop condition means a level just refused by its own rating
            // adds no layouts to the second round.
            for (std::size_t m = 0; c.Rejection.empty() && m < c.Level.MechanicParts.size(); ++m)
            {
                layouts.push_back(c.Level.Layout.Without(c.Level.MechanicParts[m]));
            }
        }
    }
    ratings = Rate(layouts, options, scratch);
    next = 0;
    for (Candidate& c : batch)
    {
        if (c.Rejection.empty())
        {
            // Reads the ratings in the order the layouts were added: by candidate, then by
            // mechanic. A level with two mechanics takes two entries, one with a single mechanic
            // takes one.
            for (std::size_t m = 0; m < c.Level.MechanicParts.size(); ++m)
            {
                c.SharesWithout.push_back(WordShare(ratings[next++]));
            }
            c.Rejection = JudgeMechanics(c);
        }
    }
}

// Describes a candidate as far as it got: the rating fields appear only if it was played, and the
// reason only if it was refused.
nlohmann::json Explained(const Candidate& c)
{
    nlohmann::json out = {{"candidate", c.Number}, {"tier", c.Level.Tier}, {"mechanics", c.Level.Mechanics}};
    if (c.Rating)
    {
        out["winShare"] = c.Rating->WinShare;
        out["wordShare"] = WordShare(*c.Rating);
        out["wordWins"] = c.Rating->WordWins;
        out["words"] = c.Rating->Words;
        nlohmann::json without = nlohmann::json::object();
        // Runs over the shares rather than the mechanics, as a level refused by its own rating has
        // mechanics but no shares; the object is then empty.
        for (std::size_t m = 0; m < c.SharesWithout.size(); ++m)
        {
            without[c.Level.Mechanics[m]] = c.SharesWithout[m];
        }
        out["wordShareWithout"] = without;
        if (c.Rating->Best)
        {
            out["best"] = c.Rating->Best->Text;
        }
    }
    if (!c.Rejection.empty())
    {
        out["reason"] = c.Rejection;
        // When composing fails, Compose returns before it fills in the layout, so there is none to
        // show.
        if (c.Level.Failure.empty())
        {
            out["layout"] = c.Level.Layout.ToJson();
        }
    }
    return out;
}

/// The kept levels, easiest first within each tier: their rows, solutions and ratings.
void WriteOut(std::vector<const Candidate*> kept, const std::filesystem::path& out)
{
    // Takes its own copy of the list to sort. The sort is stable, so levels with equal shares stay
    // in candidate order and the numbering can be repeated. A higher word share means an easier
    // level.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Candidate* a, const Candidate* b)
                     {
                         if (a->Level.Tier != b->Level.Tier)
                         {
                             return a->Level.Tier < b->Level.Tier;
                         }
                         return WordShare(*a->Rating) > WordShare(*b->Rating);
                     });
    // Creates the out folder too, which the files written further down rely on.
    std::filesystem::create_directories(out / "solutions");
    nlohmann::json rows = nlohmann::json::array();
    SolveReport ratings;
    for (std::size_t i = 0; i < kept.size(); ++i)
    {
        const Candidate& c = *kept[i];
        nlohmann::json row = c.Level.Layout.ToJson();
        row["generated"] = Explained(c);
        rows.push_back(row);
        LevelRating rating = *c.Rating;
        // The position after sorting becomes the level's number in all three outputs: its row in
        // levels.json, the name of its script and its rating. The number is set on a copy, leaving
        // the candidate's own rating as it was.
        rating.Level = static_cast<int>(i);
        ratings.Levels.push_back(rating);
        WriteText(out / "solutions" / ("level-" + std::to_string(i) + ".script"),
                  ScriptFor(static_cast<int>(i), c.Rating->Best->Text).ScriptText);
    }
    WriteText(out / "levels.json", rows.dump(1) + "\n");
    nlohmann::json ratingJson = ReportJson(ratings);
    // Only the levels of this report were filled in, so a run entry would describe no actual run.
    ratingJson.erase("run");
    WriteText(out / "ratings.json", ratingJson.dump(2) + "\n");
}

// Both bounds are allowed values, and the range is looked at only once the text has parsed as a
// number.
bool ReadNumber(const std::string& text, int low, int high, int& out)
{
    return ParseNumber(text, out) && out >= low && out <= high;
}
} // namespace

// The limits and defaults are written out by hand here, so a change to WordsToWin, TrivialShare,
// MattersBy or the defaults in GenerateOptions needs a change to this text as well.
std::string GenerateUsageText()
{
    return "usage: typedrop generate --count N --out DIR [options]\n"
           "\n"
           "Composes new levels from the game's own pieces, plays each with the solver on everyday\n"
           "words and keeps those that can be won (by at least 3 different words), are not trivial\n"
           "(less than 90 % of the words win) and whose mechanic matters (taken out, the share of\n"
           "winning words changes by at least a third), while no kind of mechanic takes more than a\n"
           "third of a tier (the gates are one kind). Writes DIR/levels.json (the levels' rows, as\n"
           "tools/content/make_content.py reads them), DIR/solutions/level-N.script and\n"
           "DIR/ratings.json. The same seed and build give the same levels.\n"
           "\n"
           "  --count N           levels to keep\n"
           "  --seed N            chooses the levels (default 1)\n"
           "  --tier T            only levels of tier T: 1 one mechanic, 2 one among obstacles,\n"
           "                      3 two mechanics (default: the tiers in turn)\n"
           "  --out DIR           where the levels are written\n"
           "  --candidates N      everyday words each level is played with (default 150)\n"
           "  --patterns LETTERS  the letters of the letter-and-space patterns (default iow)\n"
           "  --jobs N            plays at once (default: one per processor)\n"
           "  --json              print every candidate, kept or rejected with the reason, as JSON\n"
           "  --quiet             no progress lines\n"
           "  --help              show this text\n";
}

// Expects error to be empty on entry, because the last branch writes its own message only when
// none is there yet.
std::optional<GenerateOptions> ParseGenerateCommandLine(const std::vector<std::string>& args, std::string& error)
{
    GenerateOptions options;
    bool hasOut = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        const bool valued = arg == "--count" || arg == "--seed" || arg == "--tier" || arg == "--out" ||
                            arg == "--candidates" || arg == "--patterns" || arg == "--jobs";
        if (valued && i + 1 >= args.size())
        {
            error = "generate: " + arg + " needs a value";
            return std::nullopt;
        }
        // Moves i on to the value, so the loop does not read it again as an option.
        const std::string value = valued ? args[++i] : "";
        int number = 0;
        // Parses the value into number or sets error. It stands behind && in the branches below,
        // so it runs only for the option whose name matched; when it fails, no later name matches
        // and control ends in the last else, which keeps its message.
        auto whole = [&](int low, int high)
        {
            if (!ReadNumber(value, low, high, number))
            {
                error = "generate: " + arg + " expects a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", got '" + value + "'";
                return false;
            }
            return true;
        };
        if (arg == "--json" || arg == "--quiet" || arg == "--help" || arg == "-h")
        {
            // Combining with the old value lets the flags add up: a later --quiet leaves an
            // earlier --json set.
            options.Json |= arg == "--json";
            options.Progress &= arg != "--quiet";
            options.Help |= arg == "--help" || arg == "-h";
        }
        else if (arg == "--count" && whole(1, 10000))
        {
            options.Count = number;
        }
        else if (arg == "--seed" && whole(0, 2000000000))
        {
            options.Seed = static_cast<std::uint32_t>(number);
        }
        else if (arg == "--tier" && whole(1, 3))
        {
            options.Tier = number;
        }
        else if (arg == "--candidates" && whole(1, 100000))
        {
            options.WordCount = number;
        }
        else if (arg == "--jobs" && whole(1, 1024))
        {
            options.Jobs = number;
        }
        else if (arg == "--out")
        {
            options.Out = value;
            hasOut = true;
        }
        else if (arg == "--patterns" &&
                 std::all_of(value.begin(), value.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        {
            options.PatternLetters = value;
        }
        else
        {
            if (error.empty())
            {
                error = arg == "--patterns" ? "generate: --patterns expects letters a to z, got '" + value + "'"
                                            : "generate: unknown option '" + arg + "'";
            }
            return std::nullopt;
        }
    }
    // A Count of 0 can only mean that the option was not given, as --count accepts nothing below
    // 1. Asking for help lifts both requirements.
    if (!options.Help && (options.Count == 0 || !hasOut))
    {
        error = "generate: give --count N and --out DIR";
        return std::nullopt;
    }
    return options;
}

int RunGenerate(const std::vector<std::string>& args)
{
    std::string error;
    std::optional<GenerateOptions> options = ParseGenerateCommandLine(args, error);
    if (!options)
    {
        std::cerr << "typedrop: " << error << "\n" << GenerateUsageText();
        return ExitBadArguments;
    }
    if (options->Help)
    {
        std::cout << GenerateUsageText();
        return ExitOk;
    }
    int sink = engine::Log::AddSink(TerminalSink);
    int code = ExitOk;
    try
    {
        const auto began = std::chrono::steady_clock::now();
        ScratchFolder scratch("typedrop-generate");
        // The candidates are played in a copy of the game's content, their levels in place of its own.
        std::filesystem::copy(DefaultContentRoot(), scratch.Path() / "content",
                              std::filesystem::copy_options::recursive);
        std::vector<Candidate> candidates;
        int keptCount = 0;
        TierMix mix;
        // Enough tries for a generator that keeps one level in twenty.
        const int limit = options->Count * 20 + BatchSize;
        // The limit is checked between batches, so the total can pass it a little: for one level
        // it is 32, and the loop may go on to 36.
        while (keptCount < options->Count && static_cast<int>(candidates.size()) < limit)
        {
            std::vector<Candidate> batch;
            for (int i = 0; i < BatchSize; ++i)
            {
                Candidate c;
                // The list does not grow while a batch is being composed, so the numbers run on
                // without gaps from one batch to the next.
                c.Number = static_cast<int>(candidates.size()) + i;
                // Without a tier asked for, candidates 0, 1 and 2 take tiers 1, 2 and 3, and
                // candidate 3 starts again at tier 1.
                const int tier = options->Tier ? *options->Tier : 1 + c.Number % 3;
                c.Level = LevelComposer::Compose(options->Seed, c.Number, tier);
                c.Rejection = c.Level.Failure;
                // Not proved at all when its tier already has enough of its mechanics.
                if (c.Rejection.empty())
                {
                    c.Rejection = mix.Refusal(tier, c.Level.Mechanics);
                }
                batch.push_back(std::move(c));
            }
            Prove(batch, *options, scratch);
            for (Candidate& c : batch)
            {
                // The first Count kept in candidate order, whatever the batches: the same seed
                // gives the same levels.
                if (keptCount < options->Count)
                {
                    if (c.Rejection.empty())
                    {
                        // Asked again because levels kept earlier in this same batch may have
                        // filled the tier's allowance since the first check.
                        c.Rejection = mix.Refusal(c.Level.Tier, c.Level.Mechanics);
                    }
                    if (c.Rejection.empty())
                    {
                        mix.Keep(c.Level.Tier, c.Level.Mechanics);
                        ++keptCount;
                    }
                    candidates.push_back(std::move(c));
                }
            }
            if (options->Progress)
            {
                // Progress goes to the error stream, so the JSON on standard output stays readable
                // by a program.
                std::cerr << "generate: " << candidates.size() << " candidates, " << keptCount << "/" << options->Count
                          << " kept\n";
            }
        }
        std::vector<const Candidate*> kept;
        nlohmann::json rejected = nlohmann::json::array();
        for (const Candidate& c : candidates)
        {
            if (c.Rejection.empty())
            {
                // Points into candidates, which must not grow or move from here on.
                kept.push_back(&c);
            }
            else
            {
                rejected.push_back(Explained(c));
            }
        }
        // Runs even when fewer levels than asked for were kept; they are written, and the
        // shortfall is reported through the exit code below.
        WriteOut(kept, options->Out);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (options->Json)
        {
            nlohmann::json keptJson = nlohmann::json::array();
            for (const Candidate* c : kept)
            {
                keptJson.push_back(Explained(*c));
            }
            std::cout << nlohmann::json{{"kept", keptJson},
                                        {"rejected", rejected},
                                        {"run", {{"candidates", candidates.size()}, {"seconds", seconds}}}}
                             .dump(2)
                      << "\n";
        }
        else
        {
            std::printf("%zu of %zu candidates kept in %.1f s; levels in %s\n", kept.size(), candidates.size(), seconds,
                        (options->Out / "levels.json").c_str());
        }
        if (keptCount < options->Count)
        {
            std::cerr << "typedrop: generate: only " << keptCount << " of " << options->Count << " levels kept after "
                      << candidates.size() << " candidates\n";
            code = ExitRuntimeError;
        }
    }
    catch (const engine::ContentError& e)
    {
        std::cerr << "typedrop: bad content: " << e.what() << "\n";
        code = ExitBadContent;
    }
    catch (const std::exception& e)
    {
        std::cerr << "typedrop: generate: " << e.what() << "\n";
        code = ExitRuntimeError;
    }
    // Reached after success and after both handlers alike, as they set the code instead of
    // returning.
    engine::Log::RemoveSink(sink);
    return code;
}

} // namespace app
