#pragma once

// The headless game the game benchmarks drive: the project's content, set up the way the app
// sets up a headless run.

#include "app/ScratchFolder.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench
{

/// One headless game on the project's content: every layer's types registered, one content
/// database, a data folder of its own (removed with the session) and the input's portrait
/// screen size, as a headless run of the app has them. It keeps the log lines of the current
/// run, so that a benchmark can tell what the game did, and it keeps them off standard error.
/// One session at a time: the engine has one runtime and one main content database.
class GameSession
{
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Ends the running game (if any) and starts a new one that has not loaded a scene yet:
    /// a new runtime, `level` saved as the level to play, the scene load type a fresh process
    /// starts with and an empty log. With freshContent the loaded content is dropped too, so
    /// the next load reads the content files again, as the first load of a process does.
    void Reset(int level, bool freshContent);
    /// Ends the running game and drops the loaded content, as a process that exits does.
    void End();
    /// Loads the game scene at once, replacing the loaded one: the scene a run of the app with a
    /// level asked for starts in (past the logo and loading scenes, where the build list has them).
    void LoadGame();
    /// Advances the game by one fixed frame.
    void Frame();
    engine::Runtime& Runtime() { return *_runtime; }

    /// How many log lines since the last Reset or ClearLog contain the text.
    int LinesContaining(std::string_view text) const;
    /// The first error line since the last Reset or ClearLog; empty when there is none.
    const std::string& FirstError() const { return _firstError; }
    void ClearLog();

private:
    app::ScratchFolder _dataFolder{"typedrop-gamebench"};
    // The runtime is ended before the content it was built from.
    std::unique_ptr<engine::ContentDatabase> _content;
    std::unique_ptr<engine::Runtime> _runtime;
    std::vector<std::string> _lines;
    std::string _firstError;
    int _sinkId = 0;
};

} // namespace bench
