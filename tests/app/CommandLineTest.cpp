/*
 * Checks app::ParseCommandLine from both sides. A table of bad argument lists must each give no
 * options and an error that mentions the offending text, and one long valid list must fill every
 * field the test reads. Nothing is run, so a failure here points at the parser alone.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace
{
struct BadArgs
{
    std::string Name;
    std::vector<std::string> Args;
    // Text that must occur somewhere in the error. Where it carries quotes, as in "'inf'", the
    // message has to quote the whole value, so a chance match inside another word does not pass.
    std::string Mentions;
};

class CommandLineErrorTest : public ::testing::TestWithParam<BadArgs>
{
};

TEST_P(CommandLineErrorTest, RefusesWithAMessageNamingTheArgument)
{
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine(GetParam().Args, error));
    EXPECT_NE(error.find(GetParam().Mentions), std::string::npos) << error;
}

// Common number parsers accept inf, nan and 1e300, so those cases need a check on the value after
// parsing. The screenshot cases repeat this for the time before the colon; 31536000 is 365 days of
// 86400 seconds, finite but still refused. The size cases cover a missing half, zero, a negative
// number, an excessive number and stray spaces. The first string of each case becomes the test's
// name, so it must be unique and purely alphanumeric or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrorTest,
    ::testing::Values(BadArgs{"Unknown", {"--bogus"}, "--bogus"}, BadArgs{"NoValue", {"--script"}, "needs a value"},
                      BadArgs{"SecondsNotANumber", {"--seconds", "soon"}, "soon"},
                      BadArgs{"NegativeSeconds", {"--seconds", "-1"}, "-1"},
                      BadArgs{"InfiniteSeconds", {"--seconds", "inf"}, "'inf'"},
                      BadArgs{"NanSeconds", {"--seconds", "nan"}, "'nan'"},
                      BadArgs{"AbsurdSeconds", {"--seconds", "1e300"}, "'1e300'"},
                      BadArgs{"ScreenshotWithoutTime", {"--screenshot", "shot.png"}, "shot.png"},
                      BadArgs{"ScreenshotWithoutFile", {"--screenshot", "2:"}, "2:"},
                      BadArgs{"ScreenshotAtNan", {"--screenshot", "nan:f.png"}, "'nan:f.png'"},
                      BadArgs{"ScreenshotAtInfinity", {"--screenshot", "infinity:f.png"}, "'infinity:f.png'"},
                      BadArgs{"ScreenshotInAYear", {"--screenshot", "31536000:f.png"}, "'31536000:f.png'"},
                      BadArgs{"SeedNotANumber", {"--seed", "x1"}, "x1"},
                      BadArgs{"FractionalLevel", {"--level", "2.5"}, "2.5"},
                      BadArgs{"SizeWithoutHeight", {"--size", "1080"}, "'1080'"},
                      BadArgs{"SizeOfNothing", {"--size", "0x960"}, "'0x960'"},
                      BadArgs{"NegativeSize", {"--size", "540x-960"}, "'540x-960'"},
                      BadArgs{"SizePastAnyScreen", {"--size", "540x99999"}, "'540x99999'"},
                      BadArgs{"SizeWithSpaces", {"--size", "540 x 960"}, "'540 x 960'"}),
    [](const auto& param) { return param.param.Name; });

TEST(CommandLineTest, ReadsEveryOption)
{
    std::string error;
    // --screenshot is given twice to show that repeats are collected in order, and --trace takes
    // "-" to show that a lone dash counts as a value and not as an option.
    auto options = app::ParseCommandLine({"--headless", "--script",     "s.txt",    "--trace",   "-", "--screenshot",
                                          "1.5:a.png",  "--screenshot", "3:b.png",  "--seconds", "4", "--seed",
                                          "7",          "--data-dir",   "d",        "--content", "c", "--level",
                                          "2",          "--size",       "1080x2340"},
                                         error);
    // Stops the test on a refused list, since the lines below dereference the result.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->Headless);
    EXPECT_EQ(options->Script->string(), "s.txt");
    EXPECT_EQ(*options->Trace, "-");
    ASSERT_EQ(options->Screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(options->Screenshots[0].At, 1.5);
    EXPECT_EQ(options->Screenshots[1].File.string(), "b.png");
    EXPECT_DOUBLE_EQ(*options->Seconds, 4.0);
    EXPECT_EQ(*options->Seed, 7u);
    EXPECT_EQ(options->DataDir->string(), "d");
    EXPECT_EQ(options->ContentDir->string(), "c");
    EXPECT_EQ(*options->Level, 2);
    ASSERT_TRUE(options->Size);
    EXPECT_EQ(options->Size->Width, 1080);
    EXPECT_EQ(options->Size->Height, 2340);
}
} // namespace
