#pragma once

// The main menu's screens over the smartphone fixture (the widget toolkit with input, a test library of pictures
// in the test's folder, the script state and captured logs): the branding manager with a logo library of the
// test's, the real profile manager in a user folder of its own, the profile controller, and a recorder in place of
// the desktop's opener.
#include "PhoneFixture.h"

#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "game/flow/BrandingManager.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "game/screens/uiLogoLauncher.h"
#include "game/screens/uiMainMenuLogos.h"
#include "game/screens/uiProfileController.h"
#include "game/screens/uiProfileDialog.h"
#include "gui/xguiWindowManager.h"

#include <string>
#include <vector>

namespace MenusTest
{

using PhoneTest::Entry;
using PhoneTest::Param;
using UiTest::Log;

constexpr int kEscape = 1;
constexpr int kReturn = 4;

class MenusFixture : public PhoneTest::PhoneFixture
{
  protected:
    void SetUp() override
    {
        ResetProfiles();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        PhoneTest::PhoneFixture::SetUp();
        uiLogoLauncher::SetOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        uiMainMenuLogos::ResetLogos();
    }
    void TearDown() override
    {
        uiProfileController::DestroyInstance();
        uiMainMenuLogos::ResetLogos();
        uiLogoLauncher::SetOpener(nullptr);
        PhoneTest::PhoneFixture::TearDown();
        Branding::Manager::DestroyInstance();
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
    static uiProfileController* Controller()
    {
        return uiProfileController::Instance();
    }
    /// Profiles of these names, none active.
    static std::vector<UserProfiles::ProfilePtr> MakeProfiles(std::initializer_list<const char16_t*> names)
    {
        std::vector<UserProfiles::ProfilePtr> made;
        for (const char16_t* name : names)
        {
            made.push_back(Profiles()->CreateProfile(name));
            EXPECT_NE(made.back(), nullptr);
        }
        return made;
    }
    std::string ListPath() const
    {
        return LowLevel::DataPath::Instance()->UserFolder + "profiles.xml";
    }

    /// Writes and loads a library document; its resource id.
    Resources::ResourceId LoadLibraryWithId(const std::string& name, const std::string& entries)
    {
        LoadLibrary(name, entries);
        const Resources::EntityPtr library =
            Resources::FindByName(Resources::kLibraryTypeId, ResourceName(name.c_str()));
        return library ? library->Id() : Resources::kNoResource;
    }

    /// Presses and releases a key and delivers what follows.
    void PressKey(int key)
    {
        Key(key, true);
        Key(key, false);
        Pump();
    }
    /// Types the characters into the focused widget.
    void Type(const std::u16string& text)
    {
        for (char16_t character : text)
        {
            SystemEvent event;
            event.type = SystemEventType::Character;
            event.w0 = 0;
            event.w1 = 1;
            event.w3 = character;
            events->Dispatch(event);
            Pump();
        }
    }
    void Move(int x, int y)
    {
        Mouse(SystemEventType::MouseMove, x, y);
        Pump();
    }
    void ClickWith(int button, int x, int y)
    {
        Mouse(SystemEventType::MouseMove, x, y);
        Mouse(SystemEventType::MouseButton, x, y, button, true);
        Mouse(SystemEventType::MouseButton, x, y, button, false);
        Pump();
    }
    /// Widget updates of the toolkit (the dialog counts them for double clicks).
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            toolkit->Update(1.0f / 30.0f);
    }

    TestSupport::TempFolder appData;
    TestSupport::ScopedEnv appDataEnv{"APPDATA", appData.Path()};
    std::vector<std::string> opened; // what the logos handed to the opener
};

} // namespace MenusTest
