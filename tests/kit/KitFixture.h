#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"
#include "engine/physics3d/RegisterPhysics3DTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "kit/RegisterKitTypes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kit::test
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

namespace
{
/// Prints a case of a parameter table by its name (found by argument lookup for the case types
/// of each test file, which live in that file's unnamed namespace).
template <class Case>
requires requires(const Case& c)
{
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}
} // namespace

inline ::testing::AssertionResult Near(engine::Vector3 a, engine::Vector3 b, float tolerance = 1e-4f)
{
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b, float tolerance = 1e-4f)
{
    return Near(engine::Vector3{a}, engine::Vector3{b}, tolerance);
}

/// A fresh runtime with one empty live scene, the engine's and the kit's types registered and
/// the log captured; frames of 1/60 s.
class KitFixture : public ::testing::Test
{
protected:
    KitFixture()
    {
        // Copies take only registered components.
        engine::RegisterCoreTypes();
        engine::RegisterPhysics3DTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        RegisterKitTypes();
        _runtime.SetBuildList({{"Kit", nullptr}});
        _runtime.LoadSceneNow(0);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _runtime.Frame(FrameTime);
        }
    }
    engine::GameObject& Make(const std::string& name, engine::Vector3 position = {},
                             engine::Transform* parent = nullptr)
    {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        go.GetTransform().SetPosition(position);
        return go;
    }

    engine::LogCapture _log;
    engine::Runtime _runtime;
};

} // namespace kit::test
