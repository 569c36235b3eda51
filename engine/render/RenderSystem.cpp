#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/CullGroup.h"
#include "engine/render/FontUser.h"
#include "engine/render/OutlineGroup.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayer.h"

#include <algorithm>

namespace engine
{
RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem()
{
    CloseTarget();
}

RenderSystem* RenderSystem::Current()
{
    return Runtime::CurrentSystem<RenderSystem>();
}

bool RenderSystem::OpenWindow(const std::string& title, int width, int height, std::string& whyNot,
                              WindowDrawing drawing)
{
    CloseTarget();
    _drawing = drawing;
    return AfterOpen(_target.OpenWindow(title, width, height, whyNot, drawing));
}

bool RenderSystem::UseOffscreen(int width, int height, WindowDrawing drawing)
{
    CloseTarget();
    _drawing = drawing;
    return AfterOpen(_target.OpenOffscreen(width, height));
}

bool RenderSystem::AfterOpen(bool opened)
{
    if (opened)
    {
        _fit = ScreenFit::Of(_target.Width(), _target.Height());
        ResetPainter();
        InputFeed::SetScreenSize(_fit.Width, _fit.Height);
    }
    return opened;
}

void RenderSystem::FollowTargetSize()
{
    if (_target.SurfaceLagsWindow())
    {
        // A window drawn in memory gets a surface and renderer of its new size; the textures
        // belong to the old renderer and must go before it.
        _painter.reset();
        _textures.reset();
        if (!_target.RemakeSurface())
        {
            return;
        }
        ResetPainter();
    }
    int width = _target.Width();
    int height = _target.Height();
    if (width < 1 || height < 1)
    {
        return; // a minimised window: the game keeps the screen it had
    }
    ScreenFit fit = ScreenFit::Of(width, height);
    if (fit == _fit)
    {
        return;
    }
    _fit = fit;
    _painter->SetFit(fit);
    OpenSceneFonts();
    InputFeed::SetScreenSize(fit.Width, fit.Height);
}

Vector2 RenderSystem::WindowToScreen(Vector2 point) const
{
    int width = 0;
    int height = 0;
    _target.WindowSize(width, height);
    return _fit.FromWindow(point, width, height);
}

void RenderSystem::CloseTarget()
{
    // Textures belong to the SDL renderer and must go before it.
    _painter.reset();
    _textures.reset();
    _target.Close();
}

void RenderSystem::ResetPainter()
{
    _painter.reset();
    _textures.reset();
    if (_target.IsOpen())
    {
        _textures = std::make_unique<TextureCache>(_target.Renderer(), _contentRoot, _fontFiles);
        SDL_Surface* filled = _drawing == WindowDrawing::InMemory ? _target.Surface() : nullptr;
        _painter = std::make_unique<Painter>(_target.Renderer(), filled, *_textures, _fit);
        OpenSceneFonts();
    }
}

void RenderSystem::OpenSceneFonts()
{
    if (_painter)
    {
        for (const SceneFont& font : _sceneFonts)
        {
            _painter->OpenFont(font.Style, font.Characters);
        }
    }
}

void RenderSystem::SceneBuilt(Scene& scene)
{
    bool added = false;
    for (GameObject* object : scene.AllGameObjects())
    {
        for (const auto& component : object->Components())
        {
            if (const auto* user = dynamic_cast<const FontUser*>(component.get()))
            {
                const TextStyle style = user->FontStyle();
                auto noted = std::find_if(_sceneFonts.begin(), _sceneFonts.end(),
                                          [&style](const SceneFont& font)
                                          { return font.Style.Size == style.Size && font.Style.Bold == style.Bold; });
                if (noted == _sceneFonts.end())
                {
                    noted = _sceneFonts.insert(noted, {style, "0123456789"});
                }
                const std::string& text = user->GetText();
                if (noted->Characters.find(text) == std::string::npos)
                {
                    noted->Characters += text;
                    added = true;
                }
            }
        }
    }
    if (added)
    {
        OpenSceneFonts();
    }
}

void RenderSystem::SetContentRoot(std::filesystem::path root)
{
    _contentRoot = std::move(root);
    ResetPainter();
}

void RenderSystem::SetFontFiles(FontFiles fonts)
{
    _fontFiles = std::move(fonts);
    ResetPainter();
}

void RenderSystem::RequestScreenshot(std::string path, ScreenshotDone done)
{
    _screenshots.push_back({std::move(path), std::move(done)});
}

void RenderSystem::AddRenderer(Renderer& renderer)
{
    if (_leaving.contains(&renderer))
    {
        SweepLeaving(); // enabled again, or a new renderer where one that left used to be
    }
    _renderers.push_back(&renderer);
    renderer._added = true;
    Join(renderer);
    _orderChanged = true;
}

void RenderSystem::RemoveRenderer(Renderer& renderer)
{
    // Taken out of the lists in one sweep before they are next used: a level that goes takes
    // thousands of renderers with it at once.
    _leaving.insert(&renderer);
    Leave(renderer);
    renderer._added = false;
}

void RenderSystem::SweepLeaving()
{
    if (_leaving.empty())
    {
        return;
    }
    // Taking some out keeps the others in order.
    std::erase_if(_renderers, [this](Renderer* r) { return _leaving.contains(r); });
    std::erase_if(_drawOrder, [this](const Ordered& o) { return _leaving.contains(o.Item); });
    _leaving.clear();
}

void RenderSystem::RegroupRenderer(Renderer& renderer)
{
    if (renderer._added)
    {
        Leave(renderer);
        Join(renderer);
        _groupsChanged = true;
    }
}

void RenderSystem::Join(Renderer& renderer)
{
    const Transform* parent = renderer.GetTransform().Parent();
    if (parent == nullptr)
    {
        return;
    }
    std::unique_ptr<CullGroup>& group = _groups[parent];
    if (!group)
    {
        group = std::make_unique<CullGroup>(*parent);
    }
    group->Add(renderer);
    renderer._cullGroup = group.get();
}

void RenderSystem::Leave(Renderer& renderer)
{
    CullGroup* group = renderer._cullGroup;
    if (group == nullptr)
    {
        return;
    }
    group->Remove(renderer);
    if (group->Empty())
    {
        _groups.erase(&group->Parent());
    }
    renderer._cullGroup = nullptr;
}

void RenderSystem::AddCamera(Camera& camera)
{
    _cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera)
{
    std::erase(_cameras, &camera);
}

void RenderSystem::AddScreenLayer(ScreenLayer& layer)
{
    _layers.push_back(&layer);
}

void RenderSystem::RemoveScreenLayer(ScreenLayer& layer)
{
    std::erase(_layers, &layer);
}

void RenderSystem::Render()
{
    SweepLeaving(); // every frame, drawn or not, so headless runs do not gather them

    if (!_screenshots.empty() && !_target.IsOpen())
    {
        UseOffscreen(Input::ScreenWidth(), Input::ScreenHeight(), _drawing);
    }
    bool due = _target.IsWindow() || !_screenshots.empty() || _drawRequested;
    _drawRequested = false;
    auto screenshots = std::move(_screenshots);
    _screenshots.clear();
    bool drawn = due && DrawFrame();
    for (auto& shot : screenshots)
    {
        // Without a target the reason was logged when making one failed.
        bool written = drawn && _target.SavePng(shot.Path);
        Trace::Record("screenshot", {{"path", shot.Path}, {"written", written}});
        if (shot.Done)
        {
            shot.Done(shot.Path, written);
        }
    }
    if (drawn)
    {
        _target.Present();
    }
}

std::size_t RenderSystem::TakeGeometryBytes()
{
    return _painter ? _painter->TakeGeometryBytes() : 0;
}

int RenderSystem::TakeDrawCalls()
{
    return _painter ? _painter->TakeDrawCalls() : 0;
}

bool RenderSystem::DrawFrame()
{
    if (!_target.IsOpen())
    {
        return false;
    }
    FollowTargetSize();
    if (!_painter)
    {
        return false; // the target was lost following its size; the reason was logged
    }
    Painter& painter = *_painter;
    Camera* camera = MainCamera();
    if (camera != nullptr)
    {
        painter.Clear(camera->BackgroundColor(), camera->BackgroundBottomColor());
    }
    else
    {
        painter.Clear(Color::Black());
    }
    if (camera != nullptr)
    {
        PrepareDrawOrder();
        DrawWorld(painter, *camera);
    }
    else
    {
        _renderersDrawn = 0;
    }
    for (ScreenLayer* layer : _layers)
    {
        layer->DrawScreen(painter);
    }
    // What is still batched is drawn before the frame's unused textures go.
    painter.Finish();
    _textures->EndFrame();
    ++_framesDrawn;
    return true;
}

void RenderSystem::PrepareDrawOrder()
{
    SweepLeaving();
    if (_orderChanged)
    {
        std::vector<Renderer*> sorted = _renderers;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Renderer* a, const Renderer* b) { return a->SortingOrder() < b->SortingOrder(); });
        _drawOrder.clear();
        for (Renderer* renderer : sorted)
        {
            _drawOrder.push_back({renderer, renderer->_cullGroup});
        }
    }
    else if (_groupsChanged)
    {
        for (Ordered& o : _drawOrder)
        {
            o.Group = o.Item->_cullGroup;
        }
    }
    _orderChanged = false;
    _groupsChanged = false;
}

void RenderSystem::DrawWorld(Painter& painter, const Camera& camera)
{
    // What the camera shows of the world on the whole target this frame, a pixel wider on every
    // side for smoothed edges. Only a front camera's view is a plain rectangle of the game plane;
    // a top-down camera draws everything.
    constexpr float MarginPixels = 1.0f;
    Rect area = painter.Area();
    area = {area.x - MarginPixels, area.y - MarginPixels, area.width + 2.0f * MarginPixels,
            area.height + 2.0f * MarginPixels};
    const bool cull = camera.View() == CameraView::Front;
    const Rect view = camera.VisibleWorldRect(area);
    _shown.clear();
    for (const Ordered& o : _drawOrder)
    {
        // A group off the target leaves out all its members without a look at any of them.
        if (!cull || ((o.Group == nullptr || o.Group->MayShowIn(view, _framesDrawn)) && o.Item->MayShowIn(view)))
        {
            _shown.push_back(o.Item);
        }
    }
    // Per sorting order, and within it per outline group: the outlines first, then the shapes over them.
    for (std::size_t begin = 0; begin < _shown.size();)
    {
        int order = _shown[begin]->SortingOrder();
        const OutlineGroup* group = _shown[begin]->Outlined();
        std::size_t end = begin;
        while (end < _shown.size() && _shown[end]->SortingOrder() == order && _shown[end]->Outlined() == group)
        {
            _shown[end++]->DrawOutline(painter, camera);
        }
        for (std::size_t i = begin; i < end; ++i)
        {
            _shown[i]->Draw(painter, camera);
        }
        begin = end;
    }
    _renderersDrawn = static_cast<int>(_shown.size());
    _shown.clear();
}

} // namespace engine
