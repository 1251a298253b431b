// The cursor dispatcher's four sources, the cursor types table, and what the toolkit's cursor controller and the
// arrow cursor are told.
#include "UiFixture.h"

#include "game/interface/CursorTypes.h"
#include "game/interface/uiArrowCursor.h"
#include "game/interface/uiClockCursor.h"
#include "game/screens/UiStartup.h"
#include "gui/xguiCursorController.h"

using namespace UiTest;

namespace
{

class CursorDispatcherTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        UI::RegisterCursorTypes();
        arrow =
            dynamic_cast<uiArrowCursor*>(xguiCursorManager::Instance()->CreateCursor(Name("arrow"), Name("default")));
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(xguiCursorManager::Instance()->CreateCursor(Name("clock"), Name("wait")), nullptr);
        Interfaces();
        dispatcher = uiCursorDispatcher::Instance();
        cursors = xguiCursorController::Instance();
    }

    /// "default 3" (the default cursor's name and the action the arrow is heading for: the one it switches to, or
    /// the one waiting behind that switch), "wait", or "hidden".
    std::string Shown() const
    {
        if (!cursors->IsVisible())
            return "hidden";
        std::string text = cursors->GetDefaultCursor().str();
        if (cursors->GetCurrentCursor() == arrow)
            text += " " + std::to_string(arrow->GetSwitchState() >= 2 ? arrow->GetDeferredAction()
                                                                      : arrow->GetTargetAction());
        return text;
    }

    uiArrowCursor* arrow = nullptr; // owned by the cursor manager
    uiCursorDispatcher* dispatcher = nullptr;
    xguiCursorController* cursors = nullptr;
};

TEST_F(CursorDispatcherTest, TheTypesTable)
{
    const char* const names[] = {"", "none", "default", "examine", "use", "talk", "walk", "wait"};
    for (int32_t type = 0; type < 8; ++type)
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(GetCursorTypeName(type), Name(names[type]));
        EXPECT_EQ(GetCursorType(Name(names[type])), type);
    }
    EXPECT_TRUE(GetCursorTypeName(8).Empty());
    EXPECT_TRUE(GetCursorTypeName(-1).Empty());
    EXPECT_EQ(GetCursorType(Name("sword")), 0);
    EXPECT_EQ(GetStandardCursorName(0), Name("default"));
    EXPECT_EQ(GetStandardCursorName(1), Name("wait"));
    EXPECT_TRUE(GetStandardCursorName(2).Empty());
}

TEST_F(CursorDispatcherTest, StartsWithTheDefaultArrowAndHandlesTheToolkitsDispatch)
{
    EXPECT_EQ(CCursorDispatcher::Instance()->GetHandler(), dispatcher);
    EXPECT_EQ(Shown(), "default 0");
    for (int32_t source = 0; source < 4; ++source)
        EXPECT_EQ(dispatcher->GetCursor(source), source == 0 ? 2 : 0);
    EXPECT_EQ(dispatcher->GetCursor(4), 0);

    dispatcher->OnCursorDispatch(Name("talk"));
    EXPECT_EQ(dispatcher->GetCursor(uiCursorDispatcher::HoverSource), 5);
    EXPECT_EQ(Shown(), "default 3");
    dispatcher->OnCursorDispatch(Name());
    EXPECT_EQ(Shown(), "default 0");

    uiCursorDispatcher::DestroyInstance();
    EXPECT_EQ(CCursorDispatcher::Instance()->GetHandler(), nullptr);
}

TEST_F(CursorDispatcherTest, SettingSourcesAndTheHighestWinning)
{
    struct Case
    {
        int32_t source, type;
        int32_t stored; // what the source holds afterwards
        const char* shown;
    };
    const Case cases[] = {
        {0, 1, 2, "default 0"}, // the default source never holds 0 or 1
        {0, 0, 2, "default 0"}, //
        {0, 3, 3, "default 1"}, //
        {1, 6, 6, "default 4"}, // the hovered object's beats the default
        {2, 7, 7, "wait"},      // the script's beats the hovered object's
        {3, 4, 4, "default 2"}, // the item in hand beats the script's wait
        {3, 0, 0, "wait"},      //
        {2, 1, 1, "hidden"},    // "none" hides the cursor
        {2, 0, 0, "default 4"}, //
        {4, 3, 0, "default 4"}, // no such source: nothing stored, still refreshed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.source) + ", " + std::to_string(c.type));
        dispatcher->SetCursor(c.source, c.type);
        EXPECT_EQ(dispatcher->GetCursor(c.source), c.stored);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(CursorDispatcherTest, SetCursorOnAMissingSourceStillRefreshes)
{
    dispatcher->SetCursor(2, 5);
    cursors->SetDefaultCursor(Name("wait")); // changed behind its back
    dispatcher->SetCursor(4, 3);
    EXPECT_EQ(cursors->GetDefaultCursor(), Name("default"));
}

TEST_F(CursorDispatcherTest, ALocationActivationBringsBackTheDefaultArrow)
{
    dispatcher->SetCursor(0, 6);
    dispatcher->SetCursor(1, 3);
    dispatcher->SetCursor(2, 7);
    dispatcher->SetCursor(3, 4);
    ActivatingLocation("hall");
    for (int32_t source = 0; source < 4; ++source)
        EXPECT_EQ(dispatcher->GetCursor(source), source == 0 ? 2 : 0);
    EXPECT_EQ(Shown(), "default 0");
}

TEST_F(CursorDispatcherTest, WithoutAnArrowCursorOnlyTheActionIconIsSkipped)
{
    xguiCursorManager::Instance()->Clear();
    ASSERT_NE(xguiCursorManager::Instance()->CreateCursor(Name("clock"), Name("default")), nullptr);
    dispatcher->SetCursor(2, 4);
    EXPECT_EQ(cursors->GetDefaultCursor(), Name("default"));
    EXPECT_TRUE(cursors->IsVisible());
    xguiCursorManager::Instance()->Clear();
    dispatcher->SetCursor(2, 5);
    EXPECT_EQ(cursors->GetDefaultCursor(), Name("default"));
    EXPECT_EQ(cursors->GetCurrentCursor(), nullptr);
}

} // namespace
