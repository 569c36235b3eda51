#include "RunFixture.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace apptest
{
namespace
{
std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
    {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

std::vector<nlohmann::json> RunResult::Lines(const std::string& kind, const std::string& name) const
{
    std::vector<nlohmann::json> out;
    for (const auto& line : Trace)
    {
        if (line.value("kind", "") == kind && (name.empty() || line.value("name", "") == name))
        {
            out.push_back(line);
        }
    }
    return out;
}

bool RunResult::Logged(const std::string& text) const
{
    for (const auto& line : Lines("log"))
    {
        if (line.value("text", "").find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

Scratch::Scratch()
{
    std::random_device seed;
    _path = std::filesystem::temp_directory_path() /
            ("typedrop-app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             std::to_string(seed()));
    std::filesystem::create_directories(_path);
}

Scratch::~Scratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path Scratch::Write(const std::string& name, const std::string& text) const
{
    std::filesystem::path file = _path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

RunResult RunTypedrop(const Scratch& scratch, const std::vector<std::string>& args)
{
    const std::filesystem::path trace = scratch.Path() / "trace.jsonl";
    const std::filesystem::path output = scratch.Path() / "output.txt";
    std::filesystem::remove(trace);
    std::string command = Quote(TYPEDROP_EXE) + " --headless --data-dir " + Quote((scratch.Path() / "data").string()) +
                          " --trace " + Quote(trace.string());
    for (const auto& arg : args)
    {
        command += " " + Quote(arg);
    }
    command += " > " + Quote(output.string()) + " 2>&1";
    int status = std::system(command.c_str());

    RunResult result;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Output = ReadAll(output);
    std::istringstream lines(ReadAll(trace));
    std::string line;
    while (std::getline(lines, line))
    {
        result.Trace.push_back(nlohmann::json::parse(line));
    }
    return result;
}

std::filesystem::path ProjectContent()
{
    return TYPEDROP_CONTENT;
}

} // namespace apptest
