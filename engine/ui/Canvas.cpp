/*
 * Sizes a root canvas to the screen and keeps it listed in the CanvasSystem while it is enabled.
 * The last fitted size is remembered, so FitToScreen can be called repeatedly at little cost.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Canvas::Describe(TypeBuilder<Canvas>& type)
{
    type.Field("_sortingOrder", &Canvas::_sortingOrder);
}

void Canvas::Awake()
{
    // Only reported: the canvas is still enabled and listed, but FitToScreen leaves it alone.
    if (dynamic_cast<RectTransform*>(&GetTransform()) == nullptr)
    {
        Log::Error("Canvas on '" + GetGameObject().Name() +
                   "' needs a RectTransform on its object; it cannot cover the screen");
    }
}

bool Canvas::IsRootCanvas() const
{
    // The search starts at the parent, as one from this object could find this very canvas.
    Transform* parent = GetTransform().Parent();
    return parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::FitToScreen()
{
    int width = Input::ScreenWidth();
    int height = Input::ScreenHeight();
    if (width == _fittedWidth && height == _fittedHeight)
    {
        return; // checked first: it is the common case, and walking up for canvases is not free
    }
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr || !IsRootCanvas())
    {
        return;
    }
    // Recorded only once a fit goes ahead, so a nested canvas is tried again on later calls and
    // gets fitted if it becomes a root.
    _fittedWidth = width;
    _fittedHeight = height;
    Vector2 centre{0.5f, 0.5f};
    rect->SetLayout(centre, centre, centre, {static_cast<float>(width), static_cast<float>(height)});
    rect->SetRotation(Quaternion::Identity());
    // Half the size puts the centre mid-screen: 1920 by 1080 gives (960, 540). Depth is kept.
    rect->SetPosition({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, rect->Position().z});
}

void Canvas::OnEnable()
{
    // Fitted afresh: the canvas may have moved while it was disabled.
    _fittedWidth = 0;
    _fittedHeight = 0;
    FitToScreen();
    if (CanvasSystem* canvases = CanvasSystem::Current())
    {
        canvases->Add(*this);
    }
}

void Canvas::OnDisable()
{
    if (CanvasSystem* canvases = CanvasSystem::Current())
    {
        canvases->Remove(*this);
    }
}

} // namespace engine
