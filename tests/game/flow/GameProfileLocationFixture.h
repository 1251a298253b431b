#pragma once

#include "tests/game/flow/LocationFixture.h"
#include "tests/game/flow/ProfileFixture.h"

#include "core/DataPath.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/GameStateHooks.h"
#include "game/profiles/UserProfilesProfileManager.h"

#include <string>

namespace LocationTest
{

// The real location manager switching between a main menu, a credits location and the game location "Gallery", with
// the game profile listening and one user profile ("Ærø") stored as the active one in a user folder of its own.
class GameProfileLocationFixture : public LocationFixture
{
  protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        ResetProfiles();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        LowLevel::DataPath::Instance();
        WriteLocation("mainmenu");
        WriteLocation("credits");
        WriteLocation("Gallery");
        Describe(Description("mainmenu", Param("mode", "name", "mainmenu")) +
                 Description("credits", Param("mode", "name", "credits")) + Description("Gallery"));
        m_profile = UserProfiles::ProfileManager::Instance()->CreateProfile(u"\u00C6r\u00F8");
        ASSERT_TRUE(m_profile);
        UserProfiles::ProfileManager::Instance()->SelectProfile(m_profile);
        UserProfiles::ProfileManager::Instance()
            ->DeselectProfile(); // stored as the active one, as a loaded list leaves it
        m_scene = m_profile->GetFolder() + "gallery.xml";
    }
    void TearDown() override
    {
        ResetProfiles();
        LocationFixture::TearDown();
    }
    static void ResetProfiles()
    {
        GameFlowTest::ResetProfileSingletons();
    }

    /// The game profile created and attached as the game application does after its start script.
    Game::Profile* Attach()
    {
        Game::Profile* game = Game::Profile::Instance();
        game->AttachToProfileManager();
        return game;
    }
    /// A saved scene of the gallery whose one marker tells it from the stock scene.
    void WriteSavedGallery()
    {
        TestSupport::WriteFile(m_scene, "<scene>" + MarkerElement("saved", 7.0f) + "</scene>");
    }

    TestSupport::TempFolder m_user;
    TestSupport::ScopedEnv m_appData{"APPDATA", m_user.Path()};
    UserProfiles::ProfilePtr m_profile;
    std::string m_scene;
};

} // namespace LocationTest
