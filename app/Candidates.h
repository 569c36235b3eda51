#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace app
{

/// A text to try on a level: a word of the word list or a letter-and-space pattern.
struct Candidate
{
    std::string Text;
    bool Word = false;
};

/// A word list that cannot serve: a folder, a file that cannot be read, or one without a single
/// usable word. The message names the file.
class WordListError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The words of word lists (one a line) made only of the letters a to z, each once, in the order
/// the lists give them; names, words with capitals, apostrophes or accents are left out. Throws
/// WordListError naming the file when one is a folder, cannot be read or has no usable word.
std::vector<std::string> ReadWordLists(const std::vector<std::filesystem::path>& files);

/// Width in dots of each typable character (' ' and 'a' to 'z') on the typing row.
using LetterWidths = std::map<char, int>;

/// The dots a text covers on the row, or -1 when it holds a character the keyboard lacks.
int DotsOf(const std::string& text, const LetterWidths& widths);

/// The candidates for a row of `dots` dots: up to `wordCount` words that fit, drawn with `seed`
/// and kept in the list's order, then short patterns of each of `patternLetters`: the letter alone
/// at every place along the row, in a run, and in pairs at every gap. Each text comes once; the
/// same inputs give the same list.
std::vector<Candidate> CandidatesFor(const std::vector<std::string>& words, const LetterWidths& widths, int dots,
                                     int wordCount, std::uint32_t seed, const std::string& patternLetters);

} // namespace app
