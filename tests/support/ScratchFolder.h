#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support
{

/// A fresh empty folder under the system's temporary folder, removed with everything in it
/// when the object goes away. Shared by the tests of every layer that writes files.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr ? std::string(info->test_suite_name()) + "-" + info->name() : "suite";
        for (char& c : name)
        {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        // The random part keeps parallel test processes (ctest -j) and repeated runs apart.
        std::random_device seed;
        _path = std::filesystem::temp_directory_path() / "typedrop-tests" / (name + "-" + std::to_string(seed()));
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

    /// Names of the files in the folder, sorted.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path))
        {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    /// Writes the text to a file at the path relative to this folder, creating the folders on the
    /// way, and returns the file's full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const
    {
        std::filesystem::path file = _path / relative;
        WriteFile(file, text);
        return file;
    }

    /// Replaces the file's contents with the bytes, creating its parent folders first.
    static void WriteFile(const std::filesystem::path& file, std::string_view bytes)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << "cannot write " << file;
    }
    /// The whole file's bytes; empty when the file does not exist.
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path _path;
};

} // namespace testing_support
