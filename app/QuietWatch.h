#pragma once

#include <optional>

namespace engine
{
class Runtime;
}

namespace app
{

/// Tells when a scripted headless run has nothing left to wait for. Pending are the run's own
/// input (script commands not yet played, keys and taps not yet released, screenshots asked
/// for on the command line), the runtime's pending work (a scene load asked for or under way,
/// a level change, a level dropping in or settling, a scene flow waiting to move on) and letters
/// still moving on screen, whose flight may yet knock a figure over. The run is quiet once none
/// of these has been pending for QuietHold seconds on end, which lets a bouncing letter's
/// standstill at the top of its bounce pass.
class QuietWatch
{
public:
    static constexpr double QuietHold = 0.5;

    explicit QuietWatch(engine::Runtime& runtime) : _runtime(runtime) {}

    /// Called after each frame with whether the run's own input is done and the unscaled time;
    /// true once the game has been quiet long enough.
    bool Quiet(bool inputDone, double now);

private:
    engine::Runtime& _runtime;
    std::optional<double> _quietSince;
};

/// Whether a letter with a simulated body is moving (or turning) anywhere on the screen.
bool LettersInFlight(engine::Runtime& runtime);

} // namespace app
