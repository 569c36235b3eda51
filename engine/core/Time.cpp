/*
 * Keeps one clock record per runtime context, which every query reads. Advance moves its times,
 * deltas and frame count together, so between two calls only the scale can change.
 */
#include "engine/core/Time.h"

#include "engine/core/RuntimeContext.h"

namespace engine
{
namespace
{
struct Clock : ContextState
{
    double time = 0.0;
    double unscaledTime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    int frame = 0;
};

Clock& TheClock()
{
    return RuntimeContext::Current().State<Clock>();
}
} // namespace

float Time::GameTime()
{
    return static_cast<float>(TheClock().time);
}
float Time::UnscaledTime()
{
    return static_cast<float>(TheClock().unscaledTime);
}
float Time::DeltaTime()
{
    return TheClock().delta;
}
float Time::UnscaledDeltaTime()
{
    return TheClock().unscaledDelta;
}
float Time::TimeScale()
{
    return TheClock().scale;
}
void Time::SetTimeScale(float scale)
{
    // A negative scale becomes 0, so it stops scaled time instead of turning it back.
    TheClock().scale = scale < 0.0f ? 0.0f : scale;
}
int Time::FrameCount()
{
    return TheClock().frame;
}
double Time::GameTimeExact()
{
    return TheClock().time;
}
double Time::UnscaledTimeExact()
{
    return TheClock().unscaledTime;
}

void Time::Advance(float dt)
{
    auto& c = TheClock();
    c.unscaledDelta = dt;
    // Uses the scale in force now: dt 0.02 at scale 0.5 adds 0.01 to time and 0.02 to
    // unscaledTime.
    c.delta = dt * c.scale;
    c.unscaledTime += dt;
    c.time += c.delta;
    ++c.frame;
}

} // namespace engine
