/*
 * Implements the shared test support: a global hook log, a component that records its hooks and
 * runs scripted actions, and the base fixture. Each hook goes through Recorder::Hook, which logs
 * first and then acts, so whatever an action triggers is logged after its cause.
 */
#include "tests/engine/core/Recorder.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine::test
{

std::vector<std::string>& HookLog::Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> HookLog::Only(const std::vector<std::string>& hooks)
{
    std::vector<std::string> out;
    for (const auto& line : Lines())
    {
        // "R:Mark" gives "Mark". Without a colon, rfind returns npos and adding 1 wraps to 0, so
        // "FixedStep" is compared whole.
        std::string hook = line.substr(line.rfind(':') + 1);
        if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end())
        {
            out.push_back(line);
        }
    }
    return out;
}

void Recorder::Describe(TypeBuilder<Recorder>& type)
{
    // Registered by name so that Instantiate can copy Tag and Invoke can find Mark.
    type.Field("Tag", &Recorder::Tag).Method("Mark", &Recorder::Mark);
}

void Recorder::Hook(const std::string& name)
{
    HookLog::Add(Tag + ":" + name);
    if (auto it = Do.find(name); it != Do.end() && it->second)
    {
        // Copy first: the action may replace itself in the map.
        Action action = it->second;
        action(*this);
    }
}

Recorder& AddRecorded(const std::string& tag, Transform* parent)
{
    return GameObject::Create(tag, parent).AddComponent<Recorder>(tag);
}

CoreTest::CoreTest()
{
    // The log is static and outlives each test.
    HookLog::Clear();
    RegisterCoreTypes();
    RegisterType<Recorder>("Recorder");
}

void CoreTest::SetScenes(std::vector<std::function<void(Scene&)>> builders)
{
    std::vector<SceneEntry> entries;
    for (std::size_t i = 0; i < builders.size(); ++i)
    {
        entries.push_back({"Scene" + std::to_string(i), std::move(builders[i])});
    }
    _runtime.SetBuildList(std::move(entries));
}

} // namespace engine::test
