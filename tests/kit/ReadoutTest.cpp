/*
 * Checks that a readout component updates its label and writes a trace line when its shown reading
 * changes, and not on every frame. ReadoutLines puts its own writer on the trace, parses each line
 * as JSON and keeps those of kind "readout". The test wires the component by field name, moves the
 * runner between frames and compares the number and content of the collected lines with the
 * label's text.
 */
#include "engine/core/Trace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/demo/LaneReadout.h"
#include "kit/input/InputManagerExample.h"
#include "tests/kit/KitFixture.h"
#include "tests/support/FieldSetter.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace kit::test
{
namespace
{
using engine::GameObject;

/// Collects the trace's readout lines while it lives.
class ReadoutLines
{
public:
    ReadoutLines()
    {
        // The trace has one writer for the whole program, and this one holds the object's address.
        // The destructor must therefore take it off again, and a copy would take it off too early,
        // which is why copying is deleted.
        engine::Trace::SetWriter(
            [this](const std::string& line)
            {
                nlohmann::json entry = nlohmann::json::parse(line);
                if (entry["kind"] == "readout")
                {
                    Lines.push_back(entry);
                }
            });
    }
    ~ReadoutLines() { engine::Trace::SetWriter({}); }
    ReadoutLines(const ReadoutLines&) = delete;
    ReadoutLines& operator=(const ReadoutLines&) = delete;

    std::vector<nlohmann::json> Lines;
};

TEST_F(KitFixture, AReadoutShowsAndTracesItsReadingOnlyWhenItChanges)
{
    ReadoutLines trace;
    Make("Input").AddComponent<InputManagerExample>();
    GameObject& runner = Make("Runner", {3.0f, 0.0f, 0.0f});
    GameObject& label = GameObject::CreateWith<engine::RectTransform>("Label");
    auto& text = label.AddComponent<engine::Text>();
    auto& readout = label.AddComponent<LaneReadout>();
    testing_support::FieldSetter fields;
    // The fields are set by name before the first frame, so the first reading already has its
    // label, runner and name.
    fields.SetRef(readout, "_label", &text);
    fields.SetRef(readout, "_runner", &runner.GetTransform());
    fields.Set(readout, "_readoutName", "lanes");

    Frames(3);
    ASSERT_EQ(trace.Lines.size(), 1u) << "an unchanged reading is recorded once";
    EXPECT_EQ(trace.Lines[0]["name"], "lanes");
    EXPECT_EQ(trace.Lines[0]["runnerX"], 3.0);
    EXPECT_EQ(trace.Lines[0]["lane"], 0);
    EXPECT_EQ(text.GetText(), "lane 0   runner x 3.00\npaddle x 0.00");

    // With two decimals 3.001 still shows as 3.00, so the reading counts as unchanged. The move to
    // -1.5 below changes the text and adds the second line.
    runner.GetTransform().SetPosition({3.001f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(trace.Lines.size(), 1u) << "a change below the shown precision is no change";
    runner.GetTransform().SetPosition({-1.5f, 0.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(trace.Lines.size(), 2u);
    EXPECT_EQ(trace.Lines[1]["runnerX"], -1.5);
    EXPECT_EQ(text.GetText(), "lane 0   runner x -1.50\npaddle x 0.00");
}

} // namespace
} // namespace kit::test
