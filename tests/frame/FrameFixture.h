#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/FieldSetter.h"
#include "tests/support/DataFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frame::test
{

constexpr float FrameTime = 1.0f / 60.0f;

/// Names a parameterised test after the `name` of its case.
struct CaseName
{
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& param) const
    {
        return param.param.name;
    }
};

/// A runtime with a build list made in code, a fresh preference store and the frame's types
/// registered. When a test ends the scenes are unloaded and no event of the frame's hub may
/// keep a subscriber; an error in the log fails the test unless the test allowed it.
class FrameFixture : public ::testing::Test
{
protected:
    using SceneBuilder = std::function<void()>;

    FrameFixture();
    void TearDown() override;

    /// Sets the build list: one scene per builder, named "Scene<i>".
    void SetScenes(std::vector<SceneBuilder> builders);
    /// A build list of `count` scenes, each built by `builder` with its build index.
    void SetScenes(int count, const std::function<void(int)>& builder);
    void Load(int buildIndex) { _runtime->LoadSceneNow(buildIndex); }
    void Frames(int count);
    void Run(float seconds) { _runtime->RunFor(seconds, FrameTime); }
    int ActiveIndex() const;

    template <class T> T* Find() const
    {
        std::vector<T*> all = _runtime->FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class T> T& Add(const std::string& name) { return engine::GameObject::Create(name).AddComponent<T>(); }

    void AllowLogErrors() { _allowLogErrors = true; }

    testing_support::DataFolder _dataFolder;
    testing_support::FieldSetter _fields;
    engine::LogCapture _log;
    std::unique_ptr<engine::Runtime> _runtime;

private:
    bool _allowLogErrors = false;
};

} // namespace frame::test
