#pragma once

#include <functional>

namespace sdk
{

/// The calls the application makes to a social service. A real service is dropped in behind
/// this interface. Callbacks are delivered on the main thread.
class SocialService
{
public:
    /// Called once the start has finished (successfully or not: ask IsStarted).
    using InitCallback = std::function<void()>;
    /// Called with false when the service covers the game with its own screens, with true when
    /// it shows the game again.
    using HideCallback = std::function<void(bool isGameShown)>;

    virtual ~SocialService() = default;

    virtual bool IsStarted() const = 0;
    virtual void Start(InitCallback onInit, HideCallback onHide) = 0;
    /// Reports that the application was activated (opened or brought back).
    virtual void ActivateApp() = 0;
};

} // namespace sdk
