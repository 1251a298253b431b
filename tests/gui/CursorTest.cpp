/*
 * Drives the cursor controller over three probe cursors and a mouse that records its calls. It
 * checks which cursor is current, what the probes were told, and what the system pointer was asked
 * to do. The current cursor comes from an override, then the top of a name stack, then a default.
 * The cursor setting chooses between drawing the probe and showing the system pointer, and window
 * activation events switch between the two. SetUp registers the mouse before the controller
 * exists, so the controller reads the mouse's position at creation.
 */
#include "CursorFixture.h"

#include "core/CSystemEventManager.h"
#include "devices/CInputDeviceManager.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiCursorFactory.h"
#include "gui/xguiCursorManager.h"

#include <gtest/gtest.h>

using namespace GuiTesting;

namespace
{

using Calls = std::vector<std::string>;

// The cursor controller over a recording mouse at (5, 6), with the probe cursors "arrow", "wait" and "talk".
class CursorTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ClearSettings();
        // After registration the device registry owns the mouse; the fixture keeps only a pointer,
        // to read its calls and move it.
        mouse = new RecordingMouse;
        mouse->current.x = 5;
        mouse->current.y = 6;
        CInputDeviceManager::Instance()->RegisterDevice(mouse);
        // Cursors of type probe are made through this creator.
        xguiCursorFactory::Instance()->RegisterCreator(Name("probe"),
                                                       [](const Name& name) { return new ProbeCursor(name); });
        for (const char* name : {"arrow", "wait", "talk"})
            ASSERT_NE(xguiCursorManager::Instance()->CreateCursor(Name("probe"), Name(name)), nullptr);
        controller = xguiCursorController::Instance();
        // Making the cursors and the controller may write to the shared log, so emptying it gives
        // each test a clean start.
        ProbeCursor::Calls().clear();
    }
    void TearDown() override
    {
        // The controller goes before the manager and factory, and the device registry's teardown
        // takes the mouse with it. Settings are emptied last, so the cursor setting written back
        // on destruction does not leak into the next test.
        xguiCursorController::DestroyInstance();
        xguiCursorManager::DestroyInstance();
        xguiCursorFactory::DestroyInstance();
        CInputDeviceManager::DestroyInstance();
        CSystemEventManager::DestroyInstance();
        ClearSettings();
    }

    /// The current cursor's name ("" for none).
    std::string Current() const
    {
        xguiCursor* cursor = controller->GetCurrentCursor();
        return cursor ? cursor->GetName().str() : "";
    }
    std::string Stack() const
    {
        std::string text;
        for (Name name : controller->GetNameStack())
            text += (text.empty() ? "" : " ") + name.str();
        return text;
    }
    static Calls TakeCalls()
    {
        Calls taken;
        // The swap empties the shared log while returning its contents, so each check sees only
        // the calls since the previous one.
        taken.swap(ProbeCursor::Calls());
        return taken;
    }
    /// Dispatches a system event and answers whether anything marked it handled.
    static bool Dispatch(int32_t type, intptr_t w0 = 0, intptr_t w1 = 0)
    {
        SystemEvent event;
        event.type = type;
        event.w0 = w0;
        event.w1 = w1;
        CSystemEventManager::Instance()->Dispatch(event);
        // Dispatch marks the event in place, so the handled flag is read from the same object
        // afterwards.
        return event.IsHandled();
    }

    RecordingMouse* mouse = nullptr; // owned by the device registry
    xguiCursorController* controller = nullptr;
};

} // namespace

TEST_F(CursorTest, TheOverrideThenTheStackTopThenTheDefaultIsCurrent)
{
    EXPECT_EQ(controller->GetMouseX(), 5.0f) << "read from the mouse at creation";
    controller->SetDefaultCursor(Name("arrow"));
    EXPECT_EQ(Current(), "arrow");
    EXPECT_EQ(TakeCalls(), (Calls{"show arrow"}));
    // The cursor is placed at the mouse position read at creation, (5, 6).
    EXPECT_EQ(controller->GetCurrentCursor()->GetWorldTransform().GetPosition(), Vector2<float>(5, 6));

    controller->PushCursor(Name("wait"));
    // Both pushes of wait are kept, so one pop still leaves wait on the stack.
    controller->PushCursor(Name("wait"));
    controller->PopCursor(Name("wait"));
    EXPECT_EQ(Stack(), "wait");
    EXPECT_EQ(Current(), "wait");
    EXPECT_EQ(TakeCalls(), (Calls{"hide arrow", "show wait"})) << "the same cursor is not shown again";

    controller->PopCursor(Name("talk"));
    EXPECT_EQ(Stack(), "") << "a name not on the stack empties it";
    EXPECT_EQ(Current(), "arrow");

    controller->PushCursor(Name("wait"));
    // With an override of talk over wait, pushing arrow changes the stack but not the current
    // cursor.
    controller->SetOverrideCursor(Name("talk"));
    controller->PushCursor(Name("arrow"));
    EXPECT_EQ(Current(), "talk") << "the override hides the stack";
    controller->SetOverrideCursor(Name());
    EXPECT_EQ(Current(), "arrow");
    controller->PopCursor(Name());
    EXPECT_EQ(Current(), "wait") << "the empty name pops the top";
    controller->PushCursor(Name());
    EXPECT_EQ(Stack(), "wait") << "the empty name is never pushed";

    // An unknown name on top leaves no cursor, although there is a default.
    controller->SetEnabled(true);
    controller->PushCursor(Name("nowhere"));
    EXPECT_EQ(Current(), "");
    TakeCalls();
    controller->Render();
    EXPECT_TRUE(TakeCalls().empty()) << "nothing drawn";
    controller->PopCursor(Name("nowhere"));
    controller->Render();
    // Popping the unknown name uncovers wait, which is shown and then drawn.
    EXPECT_EQ(TakeCalls(), (Calls{"show wait", "render wait"}));

    // An alias stands for its cursor.
    ASSERT_TRUE(xguiCursorManager::Instance()->BindAlias(Name("busy"), Name("talk")));
    // The manager resolves the alias busy, so talk becomes current.
    controller->PushCursor(Name("busy"));
    EXPECT_EQ(Current(), "talk");
}

TEST_F(CursorTest, TheSettingChoosesTheSoftwareOrTheSystemPointerAndIsWrittenBack)
{
    EXPECT_EQ(mouse->Take(), (Calls{"show"})) << "the system pointer until the setting says otherwise";
    controller->SetDefaultCursor(Name("arrow"));
    TakeCalls();

    // The system pointer: hiding the controller hides it, and the game draws nothing.
    SetSystemSetting("cursor", "system");
    // ReadSetting applies the new value, and system leaves the controller disabled.
    controller->ReadSetting();
    EXPECT_FALSE(controller->IsEnabled());
    // While the controller is disabled, its visibility goes to the system pointer and Render draws
    // no probe.
    controller->SetVisible(false);
    EXPECT_EQ(mouse->Take(), (Calls{"hide"}));
    controller->Render();
    EXPECT_EQ(TakeCalls(), Calls{});
    controller->SetVisible(true);
    EXPECT_EQ(mouse->Take(), (Calls{"show"}));

    // The software pointer: the system one hidden, the cursor drawn while visible.
    SetSystemSetting("cursor", "application");
    controller->ReadSetting();
    EXPECT_TRUE(controller->IsEnabled());
    // Enabling the controller hides the system pointer, so only the probe is seen.
    EXPECT_EQ(mouse->Take(), (Calls{"hide"}));
    controller->Render();
    // Once hidden, the controller hides the system pointer again and Render draws nothing, so only
    // one render is recorded.
    controller->SetVisible(false);
    controller->Render();
    EXPECT_EQ(TakeCalls(), (Calls{"render arrow"}));
    EXPECT_EQ(mouse->Take(), (Calls{"hide"}));

    // Another kind, or no value, changes nothing.
    CSettingsManager::Instance()->ObtainSection(Name("system"), Settings::SYSTEM)->SetInt(Name("cursor"), 0);
    controller->ReadSetting();
    EXPECT_TRUE(controller->IsEnabled());

    // Destroying the controller writes its mode into section system of the app domain as the name
    // application, and it neither hides nor shows any probe.
    xguiCursorController::DestroyInstance();
    Name written;
    Settings::Section* app = CSettingsManager::Instance()->FindSection(Name("system"), Settings::APP);
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->GetName(Name("cursor"), written));
    EXPECT_EQ(written, Name("application"));
    EXPECT_EQ(TakeCalls(), Calls{}) << "the controller only forgets the cursor";
}

TEST_F(CursorTest, DeactivationShowsTheSystemPointerAndReactivationPlacesTheCursor)
{
    SetSystemSetting("cursor", "application");
    controller->ReadSetting();
    controller->SetDefaultCursor(Name("arrow"));
    mouse->Take();

    // Mouse moves only move the cursor and are never marked handled, so other listeners still see
    // them.
    EXPECT_FALSE(Dispatch(SystemEventType::MouseMove, 50, 60)) << "never handled";
    EXPECT_EQ(controller->GetCurrentCursor()->GetWorldTransform().GetPosition(), Vector2<float>(50, 60));

    // Losing the application or input focus asks for capture mode 1 and shows the system pointer.
    for (int32_t type : {SystemEventType::AppDeactivated, SystemEventType::InputFocusLost})
    {
        SCOPED_TRACE(type);
        EXPECT_FALSE(Dispatch(type));
        EXPECT_EQ(mouse->Take(), (Calls{"capture 1", "show"}));
    }
    // The pointer moved while the window was away.
    mouse->current.x = 30;
    mouse->current.y = 40;
    controller->PushCursor(Name("wait")); // meanwhile placed where the controller last saw the mouse
    // Each activation event hides the system pointer again and reads the mouse, moving wait from
    // (50, 60) to (30, 40).
    for (int32_t type :
         {SystemEventType::AppActivated, SystemEventType::InputFocusGained, SystemEventType::VideoRestarted})
    {
        SCOPED_TRACE(type);
        EXPECT_FALSE(Dispatch(type));
        EXPECT_EQ(mouse->Take(), (Calls{"hide"}));
        EXPECT_EQ(Current(), "wait");
        EXPECT_EQ(controller->GetCurrentCursor()->GetWorldTransform().GetPosition(), Vector2<float>(30, 40));
    }
}

TEST_F(CursorTest, ClearingTheManagerTakesTheCursorsFromTheController)
{
    controller->SetDefaultCursor(Name("arrow"));
    controller->PushCursor(Name("wait"));
    controller->SetOverrideCursor(Name("talk"));
    TakeCalls();
    // Clearing hides only the current override, talk, and empties the controller's default,
    // override and stack along with the manager's cursors.
    xguiCursorManager::Instance()->Clear();
    EXPECT_EQ(TakeCalls(), (Calls{"hide talk"}));
    EXPECT_EQ(controller->GetCurrentCursor(), nullptr);
    EXPECT_EQ(Stack(), "");
    EXPECT_TRUE(controller->GetDefaultCursor().Empty());
    EXPECT_TRUE(controller->GetOverrideCursor().Empty());
    EXPECT_EQ(xguiCursorManager::Instance()->GetCursorCount(), 0u);
}
