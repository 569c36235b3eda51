#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine
{

/// Marks an object whose renderers (its own and those below it) are outlined as one figure of
/// their own: within a sorting order the render system draws their outlines and then their
/// shapes together, so the parts of one letter share a seamless outline while two letters that
/// touch keep the outline between them. Renderers under no group share the outline of their
/// whole sorting order.
class OutlineGroup : public Component
{
public:
    static void Describe(TypeBuilder<OutlineGroup>&) {}
};

} // namespace engine
