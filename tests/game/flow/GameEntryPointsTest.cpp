#include "tests/game/flow/ProfileFixture.h"

#include "app/GameHooks.h"
#include "game/flow/GameEntryPoints.h"

using GameFlowTest::ProfileFixture;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace
{

class GameEntryPointsTest : public ProfileFixture
{
  protected:
    void TearDown() override
    {
        GameHooks::Install(GameHooks::Table());
        ProfileFixture::TearDown();
    }
};

// The engine's start, command line and shut-down reach the profiles through the installed entries.
TEST_F(GameEntryPointsTest, TheEngineLoadsSavesAndGuardsTheProfilesThroughTheEntries)
{
    WriteFile(ListPath(), "<profiles id=\"2\" version=\"2\">"
                          "<profile id=\"1\"><param name=\"name\" value=\"\xC3\x86r\xC3\xB8\"/></profile>"
                          "<param name=\"active-profile\" value=\"1\"/></profiles>");
    GameFlow::InstallGameEntryPoints();

    GameHooks::DisableProfilePersistence();
    EXPECT_FALSE(Game::Profile::Instance()->IsPersistenceEnabled());
    GameHooks::CreateProfilePersistence();
    GameHooks::LoadProfiles();
    ASSERT_TRUE(Manager()->GetStoredActiveProfile());
    EXPECT_EQ(Manager()->GetStoredActiveProfile()->GetName(), u"\u00C6r\u00F8");
    ASSERT_TRUE(Game::ProfilePersistenceController::InstancePointer());
    Manager()->SelectStoredActiveProfile();
    EXPECT_FALSE(Manager()->SaveActiveProfile()); // "no-persistence"
    EXPECT_FALSE(Manager()->LoadActiveProfile());

    ASSERT_TRUE(Manager()->CreateProfile(u"Bert"));
    GameHooks::SaveProfiles(); // the list is still written
    EXPECT_FALSE(UserProfiles::ProfileManager::InstancePointer());
    EXPECT_NE(ReadFile(ListPath()).find("value=\"Bert\""), std::string::npos);
    GameHooks::DestroyProfilePersistence();
    EXPECT_FALSE(Game::ProfilePersistenceController::InstancePointer());
}

} // namespace
