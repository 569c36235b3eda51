/*
 * Checks when the runtime reports pending work: while a PendingWork mark is alive, and while a
 * scene load is under way. Routines hold the marks, so the tests end a routine in different ways
 * and see whether the report ends with it.
 */
#include "engine/core/PendingWork.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

/// A routine that marks its wait as pending work, as a level change does.
Routine WaitMarked(float seconds)
{
    // Needs a name: the object must live in the routine's frame across the wait, and a temporary
    // would end at once.
    PendingWork mark;
    co_await WaitForSeconds{seconds};
}

class PendingWorkTest : public CoreTest
{
protected:
    PendingWorkTest()
    {
        SetScenes({[](Scene&) {}, [](Scene&) {}});
        _runtime.LoadSceneNow(0);
    }
};

TEST_F(PendingWorkTest, AMarkedRoutineIsPendingUntilItEnds)
{
    Recorder& owner = AddRecorded("Owner");
    owner.StartCoroutine(WaitMarked(0.1f));
    EXPECT_TRUE(_runtime.HasPendingWork());
    _runtime.RunFor(0.05f);
    EXPECT_TRUE(_runtime.HasPendingWork());
    // 0.15 s in total, past the 0.1 s wait.
    _runtime.RunFor(0.1f);
    EXPECT_FALSE(_runtime.HasPendingWork());
}

TEST_F(PendingWorkTest, AMarkEndsWithTheObjectWhoseRoutineHeldIt)
{
    Recorder& owner = AddRecorded("Owner");
    // Far longer than one frame, so only the destruction can end it.
    owner.StartCoroutine(WaitMarked(10.0f));
    GameObject::Destroy(owner.GetGameObject());
    _runtime.Frame();
    EXPECT_FALSE(_runtime.HasPendingWork());
}

TEST_F(PendingWorkTest, SceneLoadsArePendingUntilTheSceneIsActive)
{
    EXPECT_FALSE(_runtime.HasPendingWork());
    SceneManager::LoadScene(1);
    EXPECT_TRUE(_runtime.HasPendingWork());
    _runtime.Frame();
    EXPECT_FALSE(_runtime.HasPendingWork());

    auto op = SceneManager::LoadSceneAsync(0);
    ASSERT_NE(op, nullptr);
    while (!op->IsDone)
    {
        EXPECT_TRUE(_runtime.HasPendingWork());
        _runtime.Frame();
    }
    EXPECT_FALSE(_runtime.HasPendingWork());
}

} // namespace
} // namespace engine::test
