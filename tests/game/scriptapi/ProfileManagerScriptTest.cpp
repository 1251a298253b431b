// The script table ProfileManager on the script state of the scene script tests, over the real profile manager in
// a user folder of the test's and the profile controller with its dialog.
#include "SceneScriptFixture.h"

#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "game/screens/uiProfileController.h"
#include "game/scriptapi/ProfileManagerScriptApi.h"
#include "gui/xguiWindowManager.h"
#include "scene/CTextSceneObject.h"
#include "tests/support/TempFolder.h"

using namespace SceneScriptTest;

namespace
{

class ProfileManagerScriptTest : public SceneScriptFixture
{
  protected:
    void SetUp() override
    {
        ResetProfiles();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        SceneScriptFixture::SetUp();
        RegisterProfileManagerScriptApi(State());
    }
    void TearDown() override
    {
        LuaProfileManager::Manager::DestroyInstance();
        uiProfileController::DestroyInstance();
        xguiWindowManager::DestroyInstance();
        SceneScriptFixture::TearDown();
        ResetProfiles();
    }
    static void ResetProfiles()
    {
        UserProfiles::ProfileManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
    }
    static UserProfiles::ProfileManager* Profiles()
    {
        return UserProfiles::ProfileManager::Instance();
    }
    static size_t TimesListed()
    {
        const auto& listeners = uiProfileController::Instance()->Listeners();
        return size_t(std::count(listeners.begin(), listeners.end(), LuaProfileManager::Manager::Instance()));
    }

    TestSupport::TempFolder appData;
    TestSupport::ScopedEnv appDataEnv{"APPDATA", appData.Path()};
};

TEST_F(ProfileManagerScriptTest, IsFinishedFollowsTheDialogThatInvokeOpened)
{
    EXPECT_EQ(Eval("ProfileManager.IsFinished()"), "true");
    ASSERT_TRUE(Run("ProfileManager.Invoke()"));
    EXPECT_EQ(Eval("ProfileManager.IsFinished()"), "false");
    EXPECT_TRUE(uiProfileController::Instance()->IsOpen());

    // A second Invoke leaves the dialog open and the manager listed once; the first close finishes both.
    ASSERT_TRUE(Run("ProfileManager.Invoke()"));
    EXPECT_EQ(TimesListed(), 1u);
    uiProfileController::Instance()->Close(false);
    EXPECT_EQ(Eval("ProfileManager.IsFinished()"), "true");
    EXPECT_EQ(TimesListed(), 0u);

    // Opened again by the script and closed with a choice: the choice is in the profile manager by then.
    ASSERT_TRUE(Run("ProfileManager.Invoke()"));
    EXPECT_EQ(Eval("ProfileManager.IsFinished()"), "false");
    uiProfileController::Instance()->CreateProfile(u"Tamsin");
    uiProfileController::Instance()->Close(true);
    EXPECT_EQ(Eval("ProfileManager.IsFinished()"), "true");
    ASSERT_NE(Profiles()->GetActiveProfile(), nullptr);
    EXPECT_EQ(Profiles()->GetActiveProfile()->GetName(), u"Tamsin");
}

// Without an active profile nothing the player does would be saved: the menu asks for one whether or not profiles
// exist (a list whose active profile was deleted, or names an unknown id).
TEST_F(ProfileManagerScriptTest, AProfileIsRequiredWhileNoneIsActive)
{
    EXPECT_EQ(Eval("ProfileManager.IsProfileRequired()"), "true");
    const UserProfiles::ProfilePtr profile = Profiles()->CreateProfile(u"Odo");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(Eval("ProfileManager.IsProfileRequired()"), "true") << "profiles exist, none active";
    ASSERT_TRUE(Profiles()->SelectProfile(profile));
    EXPECT_EQ(Eval("ProfileManager.IsProfileRequired()"), "false");
    ASSERT_TRUE(Profiles()->DeselectProfile());
    EXPECT_EQ(Eval("ProfileManager.IsProfileRequired()"), "true");
}

TEST_F(ProfileManagerScriptTest, TheActiveProfilesNameIsShownInATextObject)
{
    auto* label = Add(new CTextSceneObject(), "profile-name");
    label->GetTextObject().SetText("stale");
    ASSERT_TRUE(Run("ProfileManager.DisplayCurrentProfileName(nil)"));
    EXPECT_EQ(label->GetTextObject().GetText(), u"stale");
    ASSERT_TRUE(Run("ProfileManager.DisplayCurrentProfileName(Scene.FindObject('profile-name'))"));
    EXPECT_EQ(label->GetTextObject().GetText(), u"") << "no profile is active";

    const UserProfiles::ProfilePtr profile = Profiles()->CreateProfile(u"Ærø");
    ASSERT_TRUE(Profiles()->SelectProfile(profile));
    ASSERT_TRUE(Run("ProfileManager.DisplayCurrentProfileName(Scene.FindObject('profile-name'))"));
    EXPECT_EQ(label->GetTextObject().GetText(), u"Ærø");
    EXPECT_FALSE(Run("ProfileManager.DisplayCurrentProfileName(42)")) << "an argument of no fitting type";
}

} // namespace
