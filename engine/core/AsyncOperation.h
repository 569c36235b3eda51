#pragma once

namespace engine
{

/// An asynchronous scene load. Progress grows once a frame up to 0.9; the scene activates
/// at the end of the frame in which it reached 0.9 while AllowSceneActivation is true, and
/// then Progress is 1 and IsDone is true.
struct AsyncOperation
{
    int BuildIndex = -1;
    float Progress = 0.0f;
    bool IsDone = false;
    bool AllowSceneActivation = true;
};

} // namespace engine
