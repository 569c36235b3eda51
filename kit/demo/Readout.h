#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>
#include <string>

namespace kit
{

/// The base of the demonstrations' readouts: after every frame's updates it takes a reading,
/// and when the reading's text changed it shows it on its label and records it in the trace
/// as a "readout" line with the readout's name and the reading's fields.
class Readout : public engine::Component
{
public:
    /// The text shown last.
    const std::string& Shown() const { return _shown; }

protected:
    void LateUpdate() override;
    /// Fills the text for the label and the fields for the trace.
    virtual void Read(std::string& text, nlohmann::json& fields) const = 0;

    engine::Ref<engine::Text> _label;
    std::string _readoutName;

private:
    std::string _shown;
};

} // namespace kit
