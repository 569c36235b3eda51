#include "engine/core/Trace.h"

#include "engine/core/Time.h"

#include <cmath>

namespace engine
{
namespace
{
Trace::Writer& CurrentWriter()
{
    static Trace::Writer writer;
    return writer;
}
} // namespace

void Trace::SetWriter(Writer writer)
{
    CurrentWriter() = std::move(writer);
}

bool Trace::Enabled()
{
    return static_cast<bool>(CurrentWriter());
}

void Trace::Record(std::string_view kind, nlohmann::json fields)
{
    auto& writer = CurrentWriter();
    if (!writer)
    {
        return;
    }
    // The stamp first, in a fixed order, then the entry's own fields (in key order, as the
    // json object keeps them); the time to the microsecond, so lines stay short and readable.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["t"] = std::round(Time::GameTimeExact() * 1e6) / 1e6;
    line["frame"] = Time::FrameCount();
    line["kind"] = std::string(kind);
    for (auto& [key, value] : fields.items())
    {
        line[key] = nlohmann::ordered_json(value);
    }
    // Paths and names from outside may hold bytes that are not UTF-8: they are written as
    // U+FFFD rather than ending the run.
    writer(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace engine
