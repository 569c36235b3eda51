#pragma once

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace engine::test
{

/// The shared list every Recorder appends to, in call order ("A:Awake", "B:OnEnable", ...).
class HookLog
{
public:
    static std::vector<std::string>& Lines();
    static void Add(std::string line) { Lines().push_back(std::move(line)); }
    static void Clear() { Lines().clear(); }
    /// The lines that end with ":<hook>" for one of the given hooks, in order.
    static std::vector<std::string> Only(const std::vector<std::string>& hooks);
};

/// A component whose hooks append "<Tag>:<Hook>" to the HookLog and then run the action
/// the test set for that hook, if any.
class Recorder : public Component
{
public:
    using Action = std::function<void(Recorder&)>;

    Recorder() = default;
    explicit Recorder(std::string tag) : Tag(std::move(tag)) {}

    std::string Tag;
    /// Actions by hook name ("Awake", "Update", ...), run after the hook was recorded.
    std::map<std::string, Action> Do;

    static void Describe(TypeBuilder<Recorder>& type);
    /// A method content may call by name ("Mark"): records "<Tag>:Mark".
    void Mark() { Hook("Mark"); }

protected:
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationQuit() override { Hook("OnApplicationQuit"); }

private:
    void Hook(const std::string& name);
};

/// Creates an object with a Recorder of the given tag (a root of the active scene, or a child).
Recorder& AddRecorded(const std::string& tag, Transform* parent = nullptr);

/// A fresh runtime, an empty hook log and the test component types registered.
class CoreTest : public ::testing::Test
{
protected:
    CoreTest();

    /// Sets a build list of scenes built by the given functions, named "Scene<i>".
    void SetScenes(std::vector<std::function<void(Scene&)>> builders);

    Runtime _runtime;
};

} // namespace engine::test
