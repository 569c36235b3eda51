/*
 * Detects changes by comparing texts alone, so a field that changes without altering the text is
 * not recorded.
 */
#include "kit/demo/Readout.h"

#include "engine/core/Trace.h"

namespace kit
{

void Readout::LateUpdate()
{
    std::string text;
    nlohmann::json fields = nlohmann::json::object();
    Read(text, fields);
    if (text == _shown)
    {
        return;
    }
    _shown = text;
    if (_label)
    {
        _label->SetText(text);
    }
    fields["name"] = _readoutName;
    engine::Trace::Record("readout", std::move(fields));
}

} // namespace kit
