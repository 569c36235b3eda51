#pragma once

#include "engine/core/Log.h"
#include "engine/core/RuntimeResets.h"

#include <string>
#include <vector>

namespace testing_support
{

/// The hub events a run's end found still subscribed (its warnings, see engine::RuntimeResets): a
/// component that never left a hub it joined.
inline std::vector<std::string> LeftSubscribed(const engine::LogCapture& log)
{
    std::vector<std::string> left;
    for (const auto& line : log.Lines())
    {
        if (line.Level == engine::LogLevel::Warning &&
            line.Text.find(engine::RuntimeResets::LeftSubscribedWarning) != std::string::npos)
        {
            left.push_back(line.Text);
        }
    }
    return left;
}

} // namespace testing_support
