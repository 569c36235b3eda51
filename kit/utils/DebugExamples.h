#pragma once

#include "engine/core/Component.h"

namespace kit
{

/// Shows the markup and logging operations of VeskUtility: six log lines before its first
/// frame, each about itself. They appear only while development logging is on.
class DebugExamples : public engine::Component
{
public:
protected:
    void Start() override;
};

} // namespace kit
