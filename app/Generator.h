#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app
{

/// What `typedrop generate` is asked to do.
struct GenerateOptions
{
    int Count = 0;
    std::uint32_t Seed = 1;
    /// Only levels of this tier; without it the candidates take tiers 1, 2 and 3 in turn.
    std::optional<int> Tier;
    std::filesystem::path Out;
    bool Json = false;
    bool Help = false;
    bool Progress = true;
    /// Everyday words each candidate is played with (the letter patterns come on top).
    int WordCount = 150;
    std::string PatternLetters = "iow";
    /// Plays at once; 0 means one per processor.
    int Jobs = 0;
};

/// Parses the arguments after "generate"; on bad arguments returns nothing and sets error.
std::optional<GenerateOptions> ParseGenerateCommandLine(const std::vector<std::string>& args, std::string& error);
std::string GenerateUsageText();

/// `typedrop generate`: composes candidate levels, proves each with the solver (won by at least
/// three different words, by less than 90 % of the words, and its mechanic matters: taken out,
/// the share of winning words changes by at least a third), and writes the levels kept, their
/// best solutions and their ratings to the out folder. Returns the exit code.
int RunGenerate(const std::vector<std::string>& args);

} // namespace app
