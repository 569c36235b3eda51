#pragma once

#include "TestTypes.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace engine
{

/// A fresh content folder in the temp directory for each test, removed afterwards.
class ContentFixture : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestTypes(); }

    const std::filesystem::path& Root() const { return _root.Path(); }

    void Write(const std::string& path, const std::string& text) { _root.Write(path, text); }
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
    testing_support::ScratchFolder _root;
};

} // namespace engine
