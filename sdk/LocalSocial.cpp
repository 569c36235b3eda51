/*
 * Imitates a social service whose start takes a while. Start stores the callbacks and queues
 * FinishStart with SocialDelivery, which runs it at a frame's end once its time has come; without
 * a delivery system the start finishes inside Start itself. The hide callback is reached through
 * SetGameShown only after that.
 */
#include "sdk/LocalSocial.h"

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

#include <vector>

namespace sdk
{
namespace
{
void TraceSocial(const char* op, nlohmann::json fields = nlohmann::json::object())
{
    fields["op"] = op;
    engine::Trace::Record("social", std::move(fields));
}

/// Calls due at a time of the real clock, run at the end of a frame on the main thread.
class SocialDelivery : public engine::RuntimeSystem
{
public:
    void Add(double at, std::function<void()> call) { _calls.push_back({at, std::move(call)}); }

    void EndFrame() override
    {
        double now = engine::Time::UnscaledTimeExact();
        // Due calls leave the list before one of them runs, because a call may Add another and so
        // reallocate the list. They run in the order they were added, not by due time.
        std::vector<Call> due;
        for (auto it = _calls.begin(); it != _calls.end();)
        {
            if (it->At <= now + 1e-9)
            {
                due.push_back(std::move(*it));
                it = _calls.erase(it);
            }
            else
            {
                ++it;
            }
        }
        for (auto& call : due)
        {
            call.Run();
        }
    }

private:
    struct Call
    {
        double At;
        std::function<void()> Run;
    };
    std::vector<Call> _calls;
};
} // namespace

void LocalSocial::Start(InitCallback onInit, HideCallback onHide)
{
    TraceSocial("start");
    _onInit = std::move(onInit);
    _onHide = std::move(onHide);
    // Repeating Start while the first is pending only swaps the callbacks, and the one queued
    // finish uses the new ones.
    if (_starting)
    {
        return;
    }
    _starting = true;
    if (auto* delivery = engine::Runtime::CurrentSystem<SocialDelivery>())
    {
        // The queued call holds a bare this, so the weak pointer tells it whether the object was
        // destroyed in the meantime.
        delivery->Add(engine::Time::UnscaledTimeExact() + StartSeconds,
                      [this, alive = std::weak_ptr<int>(_alive)]
                      {
                          if (!alive.expired())
                          {
                              FinishStart();
                          }
                      });
    }
    else
    {
        FinishStart();
    }
}

void LocalSocial::FinishStart()
{
    // Set before the callback runs, so that IsStarted already answers true inside it.
    _started = true;
    TraceSocial("started");
    if (_onInit)
    {
        _onInit();
    }
}

void LocalSocial::ActivateApp()
{
    ++_activations;
    TraceSocial("activate", {{"count", _activations}});
}

void LocalSocial::SetGameShown(bool shown)
{
    bool delivered = _started && _onHide;
    TraceSocial(shown ? "show" : "hide", {{"delivered", delivered}});
    if (delivered)
    {
        _onHide(shown);
    }
}

} // namespace sdk
