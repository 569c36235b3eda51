#pragma once

#include "engine/core/Affine2D.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"

#include <optional>

namespace engine
{

/// What a camera looks at.
enum class CameraView
{
    /// Along +z at the game plane (x-y); the camera's rotation is not used.
    Front,
    /// Straight down at the ground plane (x-z), whatever its x and z angles: its heading (the
    /// y angle of its rotation) points up the screen, so with heading 0 world +z is up and +x
    /// is right. Renderers are drawn flat on the ground: a shape's width along the object's
    /// right, its height along the object's forward (+z turned by its rotation).
    TopDown
};

template <> struct EnumNames<CameraView>
{
    static constexpr std::pair<const char*, CameraView> Values[] = {{"Front", CameraView::Front},
                                                                    {"TopDown", CameraView::TopDown}};
};

/// An orthographic camera centred on its object's position, looking at the game plane or,
/// from above, at the ground (see CameraView). The view spans WorldWidth units across the
/// width of the screen's play area (see ScreenFit::PlayArea: the largest 9:16 rectangle
/// centred on the screen), so every screen shape shows the same play area at the same size
/// and a screen of another shape shows more of the world around it. The screen size is the
/// input's (540 x 960 unless a target or feeder set it). Screen points are pixels with the
/// origin at the bottom-left and y up.
class Camera : public Component
{
public:
    /// The first enabled camera of the current runtime, or null.
    static Camera* Main();

    float WorldWidth() const { return _worldWidth; }
    /// Sets the width of the view in world units; values of 0 or less are refused with a logged error.
    void SetWorldWidth(float width);
    /// Half the visible height in world units.
    float OrthographicSize() const;
    /// The part of the game plane the whole screen shows at this moment (a front view), in
    /// world units: the play area and whatever the screen's shape shows around it.
    Rect VisibleWorldRect() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    /// The colour at the bottom of the screen: the background is a vertical gradient from
    /// BackgroundColor at the top to this one. Unset, it is BackgroundColor (a flat fill).
    Color BackgroundBottomColor() const { return _backgroundBottomColor ? *_backgroundBottomColor : _backgroundColor; }
    void SetBackgroundBottomColor(Color color) { _backgroundBottomColor = color; }

    CameraView View() const { return _view; }
    void SetView(CameraView view) { _view = view; }

    /// A world point in screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreen(Vector3 world) const;
    /// A screen point in the world; screen z is the distance in front of the camera.
    Vector3 ScreenToWorld(Vector3 screen) const;
    /// A pose on the game plane as drawn on the screen by a front camera.
    Affine2D WorldToScreen(const Affine2D& world) const;
    /// Where a transform's local x-y (front) or x-z (top-down) plane is drawn on the screen.
    Affine2D ScreenPose(const Transform& transform) const;
    /// The rectangle of the game plane, in world units, that a front camera shows on that area
    /// of the screen (pixels, origin bottom-left): where it looks now, at the current screen size.
    Rect VisibleWorldRect(const Rect& screenArea) const;

    /// Shakes the view: the eye swings around its position by up to `strength` world units,
    /// dying away over `seconds` of unscaled time. A new punch replaces one still running.
    void Punch(float strength, float seconds);
    /// The eye's offset from the camera's position at this moment of a punch (zero after it).
    Vector2 PunchOffset() const;

    static void Describe(TypeBuilder<Camera>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Where the camera looks from: its position, moved by a running punch.
    Vector3 Eye() const;
    /// The camera's right and up directions on the screen, as world vectors (top-down view).
    Vector3 GroundRight() const;
    Vector3 GroundUp() const;
    Vector2 ScreenCentre() const;

    CameraView _view = CameraView::Front;
    float _worldWidth = 20.0f;
    Color _backgroundColor{0.12f, 0.12f, 0.16f, 1.0f};
    std::optional<Color> _backgroundBottomColor;
    float _punchStrength = 0.0f;
    float _punchSeconds = 0.0f;
    double _punchStart = 0.0;
};

} // namespace engine
