#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace frame
{

/// A note left on a scene object at edit time; no logic reads it.
class DescriptionViewer : public engine::Component
{
public:
    std::string description;

    static void Describe(engine::TypeBuilder<DescriptionViewer>& type)
    {
        type.Field("description", &DescriptionViewer::description);
    }
};

} // namespace frame
