#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cstdio>

namespace
{
using namespace engine;

// A ball that falls under a hand-made gravity and bounces on y = 0.
class Bouncer : public Component
{
protected:
    void Start() override
    {
        std::printf("%-6s Start at y=%.2f\n", GetGameObject().Name().c_str(), GetTransform().Position().y);
    }
    void Update() override
    {
        _velocity -= 9.81f * Time::DeltaTime();
        Vector3 p = GetTransform().Position();
        p.y += _velocity * Time::DeltaTime();
        if (p.y < 0.0f)
        {
            p.y = -p.y;
            _velocity = -_velocity * 0.7f;
            std::printf("frame %3d t=%.2f %s bounces\n", Time::FrameCount(), Time::GameTime(),
                        GetGameObject().Name().c_str());
        }
        GetTransform().SetPosition(p);
    }

private:
    float _velocity = 0.0f;
};

// Prints a line twice a second, from a routine.
class Clock : public Component
{
protected:
    void Start() override { StartCoroutine(Tick()); }
    Routine Tick()
    {
        while (true)
        {
            co_await WaitForSeconds{0.5f};
            std::printf("frame %3d t=%.2f tick\n", Time::FrameCount(), Time::GameTime());
        }
    }
};
} // namespace

int main()
{
    Runtime runtime;
    runtime.SetBuildList({{"Demo", [](Scene& scene)
                           {
                               auto& a = scene.CreateGameObject("BallA");
                               a.GetTransform().SetPosition({-1.0f, 3.0f, 0.0f});
                               a.AddComponent<Bouncer>();
                               auto& b = scene.CreateGameObject("BallB");
                               b.GetTransform().SetPosition({1.0f, 1.5f, 0.0f});
                               b.AddComponent<Bouncer>();
                               scene.CreateGameObject("Clock").AddComponent<Clock>();
                           }}});
    runtime.LoadSceneNow(0);
    runtime.RunFor(3.0f);
    std::printf("demo ended after %d frames, %.2f s of game time\n", Time::FrameCount(), Time::GameTime());
    return 0;
}
