#pragma once

#include "sdk/SocialService.h"

#include <memory>

namespace sdk
{

/// The social stand-in. Its start finishes StartSeconds of real time after it was asked for,
/// at the end of a frame (on the main thread), and then calls the start callback; app
/// activations are counted. Every call is a "social" entry of the trace. Scripts hide and
/// show the game through SetGameShown, which calls the hide callback as the real service
/// does when it covers the game with its own screens.
class LocalSocial : public SocialService
{
public:
    static constexpr double StartSeconds = 0.25;

    bool IsStarted() const override { return _started; }
    void Start(InitCallback onInit, HideCallback onHide) override;
    void ActivateApp() override;

    /// Covers (false) or shows (true) the game; ignored, with a trace entry saying so, before
    /// the start has finished.
    void SetGameShown(bool shown);

    int Activations() const { return _activations; }

private:
    void FinishStart();

    bool _starting = false;
    bool _started = false;
    int _activations = 0;
    InitCallback _onInit;
    HideCallback _onHide;
    // A pending start finishes only while this stand-in still lives.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace sdk
