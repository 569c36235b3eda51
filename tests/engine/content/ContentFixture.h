#pragma once

#include "TestTypes.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>

namespace engine
{

/// A fresh content folder in the temp directory for each test, removed afterwards.
class ContentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestTypes();
        std::random_device seed;
        _root = std::filesystem::temp_directory_path() / ("typedrop-content-" + std::to_string(seed()));
        std::filesystem::create_directories(_root);
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }

    const std::filesystem::path& Root() const { return _root; }

    void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::path file = _root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void WriteAll(const std::map<std::string, std::string>& files)
    {
        for (const auto& [path, text] : files)
        {
            Write(path, text);
        }
    }

    /// Runs the action and returns the ContentError it throws; fails the test when it throws none.
    static ContentError Thrown(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const ContentError& e)
        {
            return e;
        }
        ADD_FAILURE() << "no ContentError was thrown";
        return ContentError("", "", "");
    }

private:
    std::filesystem::path _root;
};

} // namespace engine
