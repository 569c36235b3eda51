/*
 * Turns the registered canvases into one back-to-front list of graphics, which drawing walks
 * forwards and hit testing walks backwards, so what is painted last is also hit first. Both paths
 * go through CollectGraphics, which takes the root canvases in order, fits each to the screen and
 * then descends its hierarchy. The list is rebuilt on each call, so a change of hierarchy or
 * sorting order needs no notification.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine
{
namespace
{
// Where an object stands in its scene: its root's index, then the sibling index of each
// object down to it. Comparing two of these orders objects as a hierarchy listing does.
std::vector<int> HierarchyPath(const Transform& transform)
{
    std::vector<int> path;
    for (const Transform* t = &transform; t != nullptr; t = t->Parent())
    {
        path.push_back(t->GetSiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void CollectUnder(const Transform& t, std::vector<Graphic*>& out)
{
    const GameObject& go = t.GetGameObject();
    // The canvas check runs over the components before any graphic is added, so a disabled canvas
    // hides graphics on its own object too, whatever the component order. Returning here also
    // skips the children.
    for (const auto& component : go.Components())
    {
        auto* canvas = dynamic_cast<const Canvas*>(component.get());
        if (canvas != nullptr && !canvas->Enabled())
        {
            return;
        }
    }
    for (const auto& component : go.Components())
    {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->Enabled())
        {
            out.push_back(graphic);
        }
    }
    for (int i = 0; i < t.ChildCount(); ++i)
    {
        const Transform* child = t.GetChild(i);
        // An inactive child cuts off its whole subtree, so each object's own flag is enough on the
        // way down.
        if (child->GetGameObject().ActiveSelf())
        {
            CollectUnder(*child, out);
        }
    }
}
} // namespace

CanvasSystem::CanvasSystem() : _render(RenderSystem::Current())
{
    // Pointer events come with canvases; the event system reads the input snapshot.
    Runtime::Current()->System<EventSystem>();
    _render->AddScreenLayer(*this);
}

CanvasSystem::~CanvasSystem()
{
    _render->RemoveScreenLayer(*this);
}

CanvasSystem* CanvasSystem::Current()
{
    return Runtime::CurrentSystem<CanvasSystem>();
}

void CanvasSystem::Add(Canvas& canvas)
{
    _canvases.push_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas)
{
    std::erase(_canvases, &canvas);
}

std::vector<Canvas*> CanvasSystem::RootCanvases() const
{
    struct Entry
    {
        Canvas* Target;
        int SceneRank;
        std::vector<int> Path;
    };
    Runtime* runtime = Runtime::Current();
    std::vector<Entry> entries;
    for (Canvas* canvas : _canvases)
    {
        if (canvas->IsRootCanvas())
        {
            // Rank 1 sorts after rank 0, so at equal sorting order a canvas in the kept scene is
            // drawn over the others.
            bool kept = runtime != nullptr && canvas->GetGameObject().GetScene() == &runtime->DontDestroyOnLoadScene();
            entries.push_back({canvas, kept ? 1 : 0, HierarchyPath(canvas->GetTransform())});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b)
              {
                  if (a.Target->SortingOrder() != b.Target->SortingOrder())
                  {
                      return a.Target->SortingOrder() < b.Target->SortingOrder();
                  }
                  if (a.SceneRank != b.SceneRank)
                  {
                      return a.SceneRank < b.SceneRank;
                  }
                  // Vectors compare element by element and a prefix comes first: {0, 2} sorts
                  // before {0, 2, 1}, and both before {1}.
                  return a.Path < b.Path;
              });
    std::vector<Canvas*> out;
    for (const Entry& e : entries)
    {
        out.push_back(e.Target);
    }
    return out;
}

void CanvasSystem::CollectGraphics(std::vector<Graphic*>& out) const
{
    out.clear();
    for (Canvas* canvas : RootCanvases())
    {
        canvas->FitToScreen();
        CollectUnder(canvas->GetTransform(), out);
    }
}

Graphic* CanvasSystem::Raycast(Vector2 screenPoint) const
{
    // The buffer is shared with DrawScreen and refilled by each of them, so its pointers are used
    // only within the call.
    CollectGraphics(_scratch);
    for (auto it = _scratch.rbegin(); it != _scratch.rend(); ++it)
    {
        if ((*it)->RaycastTarget() && (*it)->Contains(screenPoint))
        {
            return *it;
        }
    }
    return nullptr;
}

void CanvasSystem::DrawScreen(Painter& painter)
{
    CollectGraphics(_scratch);
    for (const Graphic* graphic : _scratch)
    {
        graphic->Draw(painter);
    }
}

} // namespace engine
