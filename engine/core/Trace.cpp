#include "engine/core/Trace.h"

#include "engine/core/Time.h"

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
    nlohmann::json line = nlohmann::json::object();
    line["t"] = Time::GameTime();
    line["frame"] = Time::FrameCount();
    line["kind"] = std::string(kind);
    for (auto& [key, value] : fields.items())
    {
        line[key] = value;
    }
    writer(line.dump());
}

} // namespace engine
