// The main menu's screens drawn from the sample game's built pack (its logos and layouts, the profile dialog's
// pictures, fonts and interface strings) through the render manager and the OpenGL driver (under Xvfb with Mesa's
// software rasterizer), compared with the goldens in tests/game/ui/golden: "mainmenu-logos.png", the two logos
// with the pointer on the developer's, which has grown; and "profile-dialog.png", the profile dialog over a dark
// menu with three profiles, the pointer on the second row (its delete button showing) and a new name being typed;
// and "save-notice-long-folder.png", the notice that progress cannot be kept, naming a folder of many lines.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 60 such pixels
// (glyph and shape edges under another rasterisation) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the
// goldens anew from what is drawn; look at them before committing.
#include "UiFixture.h"

#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "game/flow/BrandingManager.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "game/screens/uiMainMenuLogos.h"
#include "game/screens/uiProfileController.h"
#include "game/screens/uiProfileDialog.h"
#include "game/screens/uiSaveNotice.h"
#include "gui/xguiTextFieldWidget.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowManager.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderCore.h"
#include "resources/ResourceManager.h"
#include "tests/game/GoldenLayers.h"
#include "tests/support/gl/GoldenWindow.h"

#include <functional>
#include <vector>

using namespace UiTest;

namespace
{

using GoldenDraw::Layer;

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 60;
constexpr uint32_t kWidth = 1024, kHeight = 768;

/// A dusky backdrop standing for the main menu's picture.
void DrawBackdrop()
{
    GoldenDraw::Shade(0, 0, float(kWidth), float(kHeight), 0xFF2E3A5Au, 0xFF5A4632u);
}

class MenusGoldenTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        ResetProfiles();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        window.Open(settings, kWidth, kHeight);
        UiTest::UiTest::SetUp();
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
        resources = std::make_unique<ResourceScope>();
        ResourceScope::MountSamplePack();
        for (const char* library : {"libraries/lib-fonts.xml", "libraries/lib-ui.xml", "libraries/lib-logo.xml"})
            TestSupport::LoadAndPublishLibrary(library);
        const Resources::EntityPtr logos =
            Resources::FindByName(Resources::kLibraryTypeId, ResourceName("libraries/lib-logo.xml"));
        ASSERT_NE(logos, nullptr);
        Branding::Manager::Instance()->SetLogoLibrary(logos->Id());
        uiMainMenuLogos::ResetLogos();
    }
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        uiProfileController::DestroyInstance();
        uiMainMenuLogos::ResetLogos();
        UiTest::UiTest::TearDown();
        Branding::Manager::DestroyInstance();
        CRenderManager::DestroyInstance();
        resources.reset();
        window.Close();
        ResetProfiles();
    }
    static void ResetProfiles()
    {
        UserProfiles::ProfileManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            Tick(1.0f / 30.0f);
            toolkit->Update(1.0f / 30.0f);
        }
    }
    void Draw(const char* golden)
    {
        Layer backdrop(0, [] { DrawBackdrop(); });
        Layer interface(5, [this] { toolkit->Render(); });
        ASSERT_TRUE(backdrop.Attach() && interface.Attach());
        CRenderManager::Instance()->Render();
        backdrop.Detach();
        interface.Detach();
        TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), golden, kChannelTolerance, kPixelsAllowed);
    }

    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
    std::unique_ptr<ResourceScope> resources;
    TestSupport::TempFolder appData;
    TestSupport::ScopedEnv appDataEnv{"APPDATA", appData.Path()};
};

TEST_F(MenusGoldenTest, TheLogosWithTheDevelopersHoveredMatchGolden)
{
    auto* panel = new uiMainMenuLogos();
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("mainmenu-logos"), panel));
    ASSERT_TRUE(panel->Attach());
    ASSERT_EQ(panel->GetRootWidget()->GetChildCount(), 2u);
    Mouse(SystemEventType::MouseMove, 50, 704); // the developer's seal
    Frames(2);
    Draw("tests/game/ui/golden/mainmenu-logos.png");
}

TEST_F(MenusGoldenTest, TheProfileDialogWithThreeRowsAndATypedNameMatchesGolden)
{
    for (const char16_t* name : {u"Tamsin", u"Odo", u"Ærø"})
        ASSERT_NE(UserProfiles::ProfileManager::Instance()->CreateProfile(name), nullptr);
    Interfaces();
    uiProfileController::Instance()->Invoke();
    Pump();
    // A click on the empty fourth row, a name typed, and the pointer resting on the second row.
    Mouse(SystemEventType::MouseMove, 512, 336 + 135);
    Mouse(SystemEventType::MouseButton, 512, 336 + 135, 1, true);
    Mouse(SystemEventType::MouseButton, 512, 336 + 135, 1, false);
    Pump();
    for (char16_t character : std::u16string(u"Wren"))
    {
        SystemEvent event;
        event.type = SystemEventType::Character;
        event.w1 = 1;
        event.w3 = character;
        events->Dispatch(event);
        Pump();
    }
    ASSERT_TRUE(uiProfileController::Instance()->GetDialog()->IsCreating());
    Mouse(SystemEventType::MouseMove, 560, 336 + 45);
    Frames(2);
    Draw("tests/game/ui/golden/profile-dialog.png");
}

// The notice that progress cannot be kept, naming a folder too long for the strip's three lines of it: the folder
// breaks after a "/" wherever a piece of it would run past the strip, and the strip grows to hold every line.
TEST_F(MenusGoldenTest, TheSaveNoticeBreaksALongFolderAfterItsSlashesAndGrows)
{
    Interfaces();
    const std::string folder = "/media/keeper/an-old-drive-from-the-attic/games-that-the-whole-family-plays/"
                               "saved-games-and-their-settings/Brindlemoor Ledgerwyn/"
                               "profiles-kept-from-the-first-winter-we-played-it-together-by-the-fire/1/";
    ASSERT_TRUE(uiSaveNotice::Instance()->Show(folder));
    Frames(15); // faded in
    Mouse(SystemEventType::MouseMove, 1000, 740);
    Draw("tests/game/ui/golden/save-notice-long-folder.png");
}

// The hints that stand in the empty name field, "Write your name and press OK" on the first start and the four-profile
// limit when every row holds a profile and none is chosen, are each laid out on one line inside the field, the last
// word too, with room to spare at both ends.
TEST_F(MenusGoldenTest, TheNameHintsFitInsideTheNameField)
{
    const struct
    {
        std::vector<const char16_t*> profiles;
        const char* hint;
    } cases[] = {{{}, "Write your name and press OK"},
                 {{u"Tamsin", u"Odo", u"Ærø", u"Wren"}, "Four pages full: tear one out"}};
    Interfaces();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hint);
        for (const char16_t* name : c.profiles)
            ASSERT_NE(UserProfiles::ProfileManager::Instance()->CreateProfile(name), nullptr);
        uiProfileController::Instance()->Invoke();
        Pump();
        Frames(1);
        uiProfileDialog* dialog = uiProfileController::Instance()->GetDialog();
        ASSERT_NE(dialog, nullptr);
        xguiTextWidget* hint = dialog->GetNameHint();
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->IsVisible());
        const xguiText& text = hint->GetText();
        ASSERT_NE(text.GetBaseFont(), nullptr);
        EXPECT_EQ(text.GetNarrowSource(), c.hint);
        const float fieldWidth = dialog->GetNameField()->GetWidth();
        EXPECT_GT(text.GetRawWidth(), fieldWidth / 2.0f) << "the hint is still read at a glance";
        EXPECT_LE(text.GetRawWidth(), fieldWidth - 8.0f) << "the hint runs past its field";
        EXPECT_LE(text.GetRawHeight(), dialog->GetNameField()->GetHeight());
        dialog->EndModal(xguiWindowWidget::ResultCancel);
        Pump();
        ASSERT_FALSE(uiProfileController::Instance()->IsOpen());
    }
}

} // namespace
