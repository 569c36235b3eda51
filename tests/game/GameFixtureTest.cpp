/*
 * Checks that a fixture redirects the persistent data path to a scratch folder while it lives, and
 * on destruction removes that folder and restores the path.
 */
#include "tests/game/GameFixture.h"

#include "engine/core/Application.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// A whole fixture lifetime run inside one test, to check what the fixture leaves behind.
class WholeFixture : public GameFixture
{
public:
    using GameFixture::TearDown;

private:
    // The base class leaves TestBody pure virtual, so an object needs this empty one.
    void TestBody() override {}
};

TEST(GameFixtureLifetimeTest, PutsTheDataFolderBackWhenItEnds)
{
    engine::Application::SetPersistentDataPath({});
    const std::filesystem::path before = engine::Application::PersistentDataPath();
    std::filesystem::path used;
    {
        WholeFixture fixture;
        used = engine::Application::PersistentDataPath();
        EXPECT_NE(used, before);
        EXPECT_TRUE(std::filesystem::is_directory(used)) << used;
        // Called by hand, since no test runner drives this inner fixture.
        fixture.TearDown();
    }
    EXPECT_FALSE(std::filesystem::exists(used)) << "the scratch data folder is removed";
    EXPECT_EQ(engine::Application::PersistentDataPath(), before) << "later tests must not use the removed folder";
}

} // namespace
} // namespace game::test
