#pragma once

namespace frame
{

/// Names shared by the frame's scenes.
class ConstantContainer
{
public:
    /// Camera names; no logic reads them.
    class CameraNames
    {
    public:
        static constexpr const char* PLAY_CAM = "PlayCam";
        static constexpr const char* WIN_CAM = "WinCam";
    };
};

} // namespace frame
