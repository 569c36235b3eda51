#include "engine/core/Trace.h"

#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine
{
namespace
{
struct TraceState : ContextState
{
    Trace::Writer Writer;
};

/// The writer of the innermost context that has one: a trace opened outside a runtime records
/// the runs inside it.
const Trace::Writer* ActiveWriter()
{
    for (const RuntimeContext* context = &RuntimeContext::Current(); context != nullptr; context = context->Outer())
    {
        if (const TraceState* state = context->Find<TraceState>(); state != nullptr && state->Writer)
        {
            return &state->Writer;
        }
    }
    return nullptr;
}
} // namespace

void Trace::SetWriter(Writer writer)
{
    RuntimeContext::Current().State<TraceState>().Writer = std::move(writer);
}

bool Trace::Enabled()
{
    return ActiveWriter() != nullptr;
}

void Trace::Record(std::string_view kind, nlohmann::json fields)
{
    const Trace::Writer* writer = ActiveWriter();
    if (writer == nullptr)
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
    (*writer)(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace engine
