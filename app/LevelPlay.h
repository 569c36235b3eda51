#pragma once

#include "app/Script.h"
#include "engine/core/Runtime.h"

#include <string>
#include <vector>

namespace engine
{
class ContentDatabase;
}

namespace app
{

/// How one headless play of a level went.
struct PlayOutcome
{
    bool Won = false;
    /// Seconds from the go key to the level change, when won.
    double WinSeconds = 0.0;
    /// The first error the game logged, or what stopped the script; empty when none.
    std::string Error;
};

/// The script a player would run to win a level with `text`: a tap to start typing, the text,
/// then the go key a moment after the last letter.
struct CandidateScript
{
    std::string Text;
    /// When typing starts and when the go key is pressed, seconds of the unscaled clock.
    double TypeAt = 0.0;
    double GoAt = 0.0;
    std::string ScriptText;
};
CandidateScript ScriptFor(int level, const std::string& text);

/// A level played headless in this process up to the moment typing starts, as `typedrop
/// --headless --level N --script` plays every candidate script until then: a new runtime on the
/// given content, the level saved first, the shared random generator at the seed a process starts
/// with, the tap that opens the keyboard, 1/60 s frames. Every candidate script is the same up to
/// that moment, so a process forked from here continues a play exactly as a fresh run would.
class LevelStart
{
public:
    /// Plays up to the typing; throws what the game throws. An error the game logs on the way is
    /// kept in FirstError.
    LevelStart(engine::ContentDatabase& content, int level);
    ~LevelStart();
    LevelStart(const LevelStart&) = delete;
    LevelStart& operator=(const LevelStart&) = delete;

    engine::Runtime& Runtime() { return _runtime; }
    const std::string& FirstError() const { return _firstError; }

    /// Plays the rest of the script: the text, the go key, then frames until the level changes
    /// (a win), the game is quiet after the go key, or `limit` seconds after it. Leaves the game
    /// as the play leaves it: a start serves one play (the solver forks a process for each play
    /// from one start, or makes a start for each).
    PlayOutcome Finish(const CandidateScript& script, double limit);

private:
    engine::Runtime _runtime;
    std::string _firstError;
    int _sink = 0;
};

} // namespace app
