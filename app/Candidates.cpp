/*
 * Turns word-list files into a repeatable list of texts that fit a typing row of a given width in
 * dots. ReadWordLists gathers the usable words; CandidatesFor then keeps those that fit, draws
 * some of them by seed and adds letter patterns. Words and patterns pass the same width test,
 * which rests on DotsOf.
 */
#include "app/Candidates.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <system_error>

namespace app
{
namespace
{
bool AllLowercase(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool Fits(const std::string& text, const LetterWidths& widths, int dots)
{
    // Asking for more than 0 turns away both the -1 of an untypable character and the 0 of an
    // empty text.
    int covered = DotsOf(text, widths);
    return covered > 0 && covered <= dots;
}
} // namespace

std::vector<std::string> ReadWordLists(const std::vector<std::filesystem::path>& files)
{
    std::vector<std::string> words;
    std::set<std::string> seen;
    for (const std::filesystem::path& file : files)
    {
        std::error_code error;
        // Asked first because on some systems a folder opens as a stream without an error. With
        // the error code a missing path does not throw here but reaches the next check.
        if (std::filesystem::is_directory(file, error))
        {
            throw WordListError("the word list '" + file.string() + "' is a folder, not a file of words");
        }
        std::ifstream in(file);
        if (!in)
        {
            throw WordListError("cannot read the word list '" + file.string() +
                                "' (Debian's scowl package installs the everyday words in /usr/share/dict/scowl)");
        }
        std::string line;
        int usable = 0;
        while (std::getline(in, line))
        {
            if (AllLowercase(line))
            {
                // Counted before the duplicate test, so a list that only repeats words of earlier
                // lists is still accepted.
                ++usable;
                if (seen.insert(line).second)
                {
                    words.push_back(line);
                }
            }
        }
        if (in.bad())
        {
            throw WordListError("cannot read the word list '" + file.string() + "' to its end");
        }
        if (usable == 0)
        {
            throw WordListError("the word list '" + file.string() +
                                "' has no usable word (one a line, only the letters a to z)");
        }
    }
    return words;
}

int DotsOf(const std::string& text, const LetterWidths& widths)
{
    int dots = 0;
    for (char c : text)
    {
        auto it = widths.find(c);
        if (it == widths.end())
        {
            return -1;
        }
        dots += it->second;
    }
    return dots;
}

std::vector<Candidate> CandidatesFor(const std::vector<std::string>& words, const LetterWidths& widths, int dots,
                                     int wordCount, std::uint32_t seed, const std::string& patternLetters)
{
    std::vector<std::size_t> fitting;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        if (Fits(words[i], widths, dots))
        {
            fitting.push_back(i);
        }
    }
    // A Fisher-Yates draw on a generator the standard fixes, so every build draws the same words.
    std::mt19937 generator(seed);
    // Never more than the fitting words, so the modulus below is at least 1; a negative wordCount
    // draws none.
    const std::size_t take = std::min(fitting.size(), static_cast<std::size_t>(std::max(wordCount, 0)));
    for (std::size_t i = 0; i < take; ++i)
    {
        std::size_t j = i + generator() % (fitting.size() - i);
        std::swap(fitting[i], fitting[j]);
    }
    fitting.resize(take);
    // The draw shuffled indices into words, so sorting them brings back the list's order.
    std::sort(fitting.begin(), fitting.end());

    std::vector<Candidate> candidates;
    std::set<std::string> seen;
    auto add = [&](std::string text, bool word)
    {
        // Words are added first, so a pattern that spells a drawn word is dropped and the entry
        // stays marked as a word.
        if (Fits(text, widths, dots) && seen.insert(text).second)
        {
            candidates.push_back({std::move(text), word});
        }
    };
    for (std::size_t i : fitting)
    {
        add(words[i], true);
    }
    // The loops try lengths up to dots and Fits drops what is too wide. With 5 dots, a letter of 2
    // and a space of 1, the lone letter passes after 0 to 3 spaces, a run passes with 2 letters
    // (4) but not 3 (6), and a pair passes only at gap 1 (5).
    for (char letter : patternLetters)
    {
        const std::string one(1, letter);
        for (int gap = 0; gap < dots; ++gap)
        {
            add(std::string(static_cast<std::size_t>(gap), ' ') + one, false);
        }
        for (int run = 2; run <= dots; ++run)
        {
            add(std::string(static_cast<std::size_t>(run), letter), false);
        }
        for (int gap = 1; gap < dots; ++gap)
        {
            add(one + std::string(static_cast<std::size_t>(gap), ' ') + one, false);
        }
    }
    return candidates;
}

} // namespace app
