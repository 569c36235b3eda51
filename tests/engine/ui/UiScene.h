#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"

#include <cctype>
#include <string>

namespace engine::testing
{

/// A case description made fit for a test name ("top-right corner" -> "top_right_corner").
inline std::string TestName(std::string text)
{
    for (char& ch : text)
    {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return text;
}

/// Names the instances of a parameterised test after the name field of their case.
struct NameByCase
{
    template <class Info> std::string operator()(const Info& test) const { return TestName(test.param.name); }
};

/// A running scene on a 540 x 960 screen with helpers to build UI in it.
class UiScene
{
public:
    UiScene()
    {
        RegisterUiTypes();
        _runtime.SetBuildList({{"UI", nullptr}});
        _runtime.LoadSceneNow(0);
        InputFeed::SetScreenSize(540, 960);
    }

    Runtime& Run() { return _runtime; }
    void Frame() { _runtime.Frame(1.0f / 60.0f); }

    /// A root canvas covering the screen.
    Canvas& AddCanvas(const std::string& name, int sortingOrder = 0)
    {
        auto& go = GameObject::CreateWith<RectTransform>(name);
        auto& canvas = go.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    /// An element hanging at the parent's centre, with its pivot at its centre.
    static RectTransform& AddRect(const std::string& name, Component& parent, Vector2 position, Vector2 size)
    {
        auto& go = GameObject::CreateWith<RectTransform>(name, &parent.GetTransform());
        auto& rect = static_cast<RectTransform&>(go.GetTransform());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    /// An element with a plain image that is a raycast target.
    static Image& AddImage(const std::string& name, Component& parent, Vector2 position, Vector2 size,
                           Color color = Color::White())
    {
        auto& image = AddRect(name, parent, position, size).GetGameObject().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    static void Click(Vector2 at, int button = 0)
    {
        InputFeed::PointerMove(at);
        InputFeed::PointerDown(button, at);
        InputFeed::PointerUp(button, at);
    }

private:
    Runtime _runtime;
};

} // namespace engine::testing
