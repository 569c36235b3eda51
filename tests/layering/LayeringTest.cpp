/*
 * Scans a source tree line by line for quoted includes and reports those whose first directory is
 * a layer that the including file's layer may not use. One table holds the permitted targets, and
 * LayerViolations walks each layer's directory against it and returns sorted messages. The first
 * test runs that scan on the real source tree and expects an empty list, while the second runs it
 * on a small scratch tree with known violations, so that an empty result cannot come from a scan
 * that finds nothing.
 */
#include "tests/support/ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

namespace
{
using testing_support::ScratchFolder;

/// The layers each layer's sources may include from (docs/architecture.md): dependencies
/// point down, and game and frame never include each other.
const std::map<std::string, std::set<std::string>> Allowed = {
    {"engine", {"engine"}},
    {"persistence", {"engine", "persistence"}},
    {"sdk", {"engine", "sdk"}},
    {"frame", {"engine", "persistence", "sdk", "frame"}},
    {"kit", {"engine", "persistence", "sdk", "frame", "kit"}},
    {"game", {"engine", "persistence", "sdk", "kit", "game"}},
    {"tools", {"engine", "persistence", "sdk", "frame", "kit", "game", "tools"}},
    {"app", {"engine", "persistence", "sdk", "frame", "kit", "game", "app"}},
};

/// Every project include of a source file under `root` that points where its layer may not
/// look, as "file:line includes "path"".
std::vector<std::string> LayerViolations(const std::filesystem::path& root)
{
    // Group 1 is the whole quoted path and group 2 its first directory. Only white space may
    // precede the #, which leaves out commented includes, and the quote leaves out angle-bracket
    // ones.
    static const std::regex include(R"re(^\s*#\s*include\s*"(([a-z0-9_]+)/[^"]*)")re");
    std::vector<std::string> violations;
    for (const auto& [layer, allowed] : Allowed)
    {
        // The iterator's constructor throws on a missing directory, and a tree need not hold each
        // layer: the scratch tree below has no sdk or tools.
        if (!std::filesystem::is_directory(root / layer))
        {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer))
        {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".in"))
            {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
            {
                std::smatch match;
                // A first directory that is not a key of the table, such as tests, is not a layer
                // and is passed over. The text alone is judged, so the included file need not
                // exist.
                if (std::regex_search(line, match, include) && Allowed.contains(match[2]) &&
                    !allowed.contains(match[2]))
                {
                    violations.push_back(entry.path().lexically_relative(root).generic_string() + ":" +
                                         std::to_string(number) + " includes \"" + match[1].str() + "\"");
                }
            }
        }
    }
    std::sort(violations.begin(), violations.end());
    return violations;
}

TEST(LayeringTest, NoIncludeOfTheProjectPointsUpALayer)
{
    const std::vector<std::string> violations = LayerViolations(TYPEDROP_SOURCE_DIR);
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

// The kit, persistence and app files hold only permitted or commented includes and must add
// nothing to the list.
TEST(LayeringTest, FindsEveryIncludeThatPointsUp)
{
    ScratchFolder root;
    root.Write("engine/core/A.h", "#include \"engine/core/B.h\"\n#include \"game/level/Actions.h\"\n");
    // The spaces after # and the trailing comment must not hide the include, since the pattern is
    // searched for and need not cover the whole line.
    root.Write("engine/render/C.cpp", "#  include \"persistence/Saveable.h\" // spaced\n#include <SDL.h>\n");
    root.Write("engine/prefs/D.cpp", "#include \"app/AppRunner.h\"\n#include \"sdk/Analytics.h\"\n"
                                     "#include \"kit/Pool.h\"\n#include \"frame/GameManager.h\"\n");
    root.Write("game/level/E.cpp", "#include \"engine/core/Event.h\"\n#include \"frame/EventManager.h\"\n");
    root.Write("frame/F.h", "#include \"persistence/Saveable.h\"\n#include \"game/level/Actions.h\"\n");
    root.Write("kit/G.cpp", "#include \"frame/GameManager.h\"\n");
    root.Write("persistence/H.cpp", "// #include \"game/x.h\" is only a comment\n#include \"engine/core/Log.h\"\n");
    root.Write("app/I.cpp", "#include \"game/level/Actions.h\"\n#include \"frame/GameManager.h\"\n");

    EXPECT_EQ(LayerViolations(root.Path()), (std::vector<std::string>{
                                                "engine/core/A.h:2 includes \"game/level/Actions.h\"",
                                                "engine/prefs/D.cpp:1 includes \"app/AppRunner.h\"",
                                                "engine/prefs/D.cpp:2 includes \"sdk/Analytics.h\"",
                                                "engine/prefs/D.cpp:3 includes \"kit/Pool.h\"",
                                                "engine/prefs/D.cpp:4 includes \"frame/GameManager.h\"",
                                                "engine/render/C.cpp:1 includes \"persistence/Saveable.h\"",
                                                "frame/F.h:2 includes \"game/level/Actions.h\"",
                                                "game/level/E.cpp:2 includes \"frame/EventManager.h\"",
                                            }));
}
} // namespace
