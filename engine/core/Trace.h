#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine
{

/// The run's trace: one JSON object per thing that happened. Each line begins with the scaled
/// game time ("t", rounded to the microsecond), the frame number ("frame") and its "kind",
/// followed by the entry's own fields in key order. Nothing is recorded until a writer is set
/// (the executable sets one for --trace). A writer belongs to the current RuntimeContext: one
/// set inside a runtime goes with it, one set outside records every runtime inside.
class Trace
{
public:
    using Writer = std::function<void(const std::string& jsonLine)>;

    static void SetWriter(Writer writer);
    static bool Enabled();
    /// Records one entry of the given kind with the given extra fields.
    static void Record(std::string_view kind, nlohmann::json fields);
};

} // namespace engine
