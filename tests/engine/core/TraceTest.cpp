#include "engine/core/Trace.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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

// A path or name from outside may hold any bytes; the trace line stays valid JSON with the
// replacement character in their place.
TEST(TraceTest, BytesThatAreNotUtf8AreReplacedNotFatal)
{
    std::vector<std::string> lines;
    engine::Trace::SetWriter([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_NO_THROW(engine::Trace::Record("screenshot", {{"path", "shot-\xff\xfe.png"}, {"ok", "\xc3\xa9"}}));
    engine::Trace::SetWriter(nullptr);

    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line["path"], "shot-\xef\xbf\xbd\xef\xbf\xbd.png");
    EXPECT_EQ(line["ok"], "\xc3\xa9") << "valid UTF-8 is kept as it is";
}

} // namespace
