/*
 * Reads the swipe count and two x positions into one text and matching trace fields, with zero
 * standing in for a missing source.
 */
#include "kit/demo/LaneReadout.h"

#include "engine/core/TypeBuilder.h"
#include "kit/demo/ReadoutNumber.h"
#include "kit/input/InputManagerExample.h"

namespace kit
{

void LaneReadout::Describe(engine::TypeBuilder<LaneReadout>& type)
{
    type.Field("_label", &LaneReadout::_label)
        .Field("_readoutName", &LaneReadout::_readoutName)
        .Field("_runner", &LaneReadout::_runner)
        .Field("_paddle", &LaneReadout::_paddle);
}

void LaneReadout::Read(std::string& text, nlohmann::json& fields) const
{
    // The lane is signed and relative to the start: two steps left read as -2.
    int lane = InputManagerExample::Instance ? InputManagerExample::Instance->SwipeCount() : 0;
    // Rounded before use, so text and fields agree.
    double runnerX = _runner ? Rounded(_runner->Position().x) : 0.0;
    double paddleX = _paddle ? Rounded(_paddle->Position().x) : 0.0;
    text = "lane " + std::to_string(lane) + "   runner x " + Printed(runnerX) + "\npaddle x " + Printed(paddleX);
    fields["lane"] = lane;
    fields["runnerX"] = runnerX;
    fields["paddleX"] = paddleX;
}

} // namespace kit
