#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"

namespace engine
{

void Renderer::Describe(TypeBuilder<Renderer>& type)
{
    type.Field("_shape", &Renderer::_shape)
        .Field("_size", &Renderer::_size)
        .Field("_cornerRadius", &Renderer::_cornerRadius)
        .Field("_points", &Renderer::_points)
        .Field("_sortingOrder", &Renderer::_sortingOrder)
        .Field("_shade", &Renderer::_shade)
        .Field("_outlineWidth", &Renderer::_outlineWidth)
        .Field("_outlineColor", &Renderer::_outlineColor);
}

void Renderer::SetSortingOrder(int order)
{
    if (order == _sortingOrder)
    {
        return;
    }
    _sortingOrder = order;
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->SortingOrderChanged();
    }
}

void Renderer::OnEnable()
{
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->AddRenderer(*this);
    }
}

void Renderer::OnDisable()
{
    if (RenderSystem* render = RenderSystem::Current())
    {
        render->RemoveRenderer(*this);
    }
}

void Renderer::Draw(Painter& painter, const Camera& camera) const
{
    painter.DrawShape(Description(), LocalRect(), camera.ScreenPose(GetTransform()), FillColor(), _shade);
}

void Renderer::DrawOutline(Painter& painter, const Camera& camera) const
{
    if (_outlineWidth > 0.0f)
    {
        painter.DrawShapeOutline(Description(), LocalRect(), camera.ScreenPose(GetTransform()), _outlineWidth,
                                 _outlineColor);
    }
}

} // namespace engine
