#include "engine/core/Trace.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Readers of the trace (people and the README) rely on the stamp coming first and on short times.
TEST(TraceTest, LinesStartWithTimeFrameAndKindThenTheFieldsInKeyOrder)
{
    engine::Runtime runtime;
    runtime.Frame(1.0f / 3.0f);
    std::vector<std::string> lines;
    engine::Trace::SetWriter([&lines](const std::string& line) { lines.push_back(line); });
    engine::Trace::Record("probe", {{"zeta", 1}, {"alpha", "a"}});
    engine::Trace::SetWriter(nullptr);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"t":0.333333,"frame":1,"kind":"probe","alpha":"a","zeta":1})");
}

} // namespace
