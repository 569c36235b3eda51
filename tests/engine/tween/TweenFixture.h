#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine::test
{

constexpr float FrameTime = 1.0f / 60.0f;
// Summed 1/60 s frames and float writes leave a little rounding.
constexpr float Tolerance = 1e-4f;

/// A fresh runtime driven one 1/60 s frame at a time, and scene objects to tween.
class TweenFixture : public ::testing::Test
{
protected:
    Transform& MakeTransform(const char* name, Vector3 position = {}, Transform* parent = nullptr)
    {
        Transform& t = GameObject::Create(name, parent).GetTransform();
        t.SetPosition(position);
        return t;
    }

    /// Runs whole frames for `seconds` of real time.
    void RunSeconds(float seconds) { _runtime.RunFor(seconds, FrameTime); }

    Runtime _runtime;
};

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = Tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace engine::test
