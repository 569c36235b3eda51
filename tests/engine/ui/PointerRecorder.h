/*
 * Each pointer callback goes through Write, which stores a copy of the event and, when a log was
 * given, appends a line with the object's name and the event kind. Recorders that share one log
 * thereby show the order of events across objects.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

#include <string>
#include <vector>

namespace engine::testing
{

/// Takes pointer events and writes down each one as "Name:Kind".
class PointerRecorder : public Component
{
public:
    explicit PointerRecorder(std::vector<std::string>* log = nullptr) : _log(log) {}

    bool AcceptsPointerEvents() const override { return true; }
    void OnPointerDown(const PointerEventData& d) override { Write("Down", d); }
    void OnPointerUp(const PointerEventData& d) override { Write("Up", d); }
    void OnPointerClick(const PointerEventData& d) override { Write("Click", d); }
    void OnDrag(const PointerEventData& d) override { Write("Drag", d); }

    std::vector<PointerEventData> Received;

private:
    void Write(const char* kind, const PointerEventData& d)
    {
        Received.push_back(d);
        if (_log != nullptr)
        {
            _log->push_back(GetGameObject().Name() + ":" + kind);
        }
    }

    // Not owned. Null turns the text log off; otherwise the vector must outlive the last event.
    std::vector<std::string>* _log;
};

} // namespace engine::testing
