#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{

/// A screen-space surface for UI: the elements below it are drawn over the world, in
/// hierarchy order (children over their parent, later siblings over earlier ones), and take
/// pointer events in the reverse order. A root canvas (one with no canvas above it) covers the
/// whole screen: its RectTransform is made the screen's rectangle when it is enabled and
/// whenever the screen size changes. Root canvases are drawn by sorting order, then by
/// hierarchy order; a canvas inside another is drawn as part of it and its sorting order is
/// not used. Disabling a canvas hides everything below it.
class Canvas : public Component
{
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// True when no canvas is above this one.
    bool IsRootCanvas() const;
    /// Makes a root canvas's rectangle the screen if the screen size changed since it was last
    /// fitted; does nothing for a nested canvas.
    void FitToScreen();

    static void Describe(TypeBuilder<Canvas>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    int _fittedWidth = 0;
    int _fittedHeight = 0;
};

} // namespace engine
