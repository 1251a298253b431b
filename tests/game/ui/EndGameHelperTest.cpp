// The end-game guard: Escape asking whether to end the game (or to quit, in the main menu), the answers, the
// denials of scripts, and the states in which nothing is asked.
#include "UiFixture.h"

#include "game/interface/uiLocalization.h"
#include "game/interface/uiYesNoDialog.h"
#include "game/locations/CLocationController.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowManager.h"

#include <memory>

using namespace UiTest;

namespace
{

constexpr int kEscapeKey = 1;
constexpr int kReturnKey = 4;

class EndGameHelperTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        resources.LoadTestStrings();
        Interfaces();
        guard = uiEndGameHelper::Instance();
        // With "hall" as the current location the guard is in an ordinary game location, so Escape
        // asks whether to end the game.
        FlowDouble::Get().current = Name("hall");
    }
    /// Presses and releases the key and delivers what follows.
    void Press(int key)
    {
        Key(key, true);
        Key(key, false);
        // The probe is made after the key events are queued but before they are pumped, so it sees
        // only this press's release; each press gets a fresh probe, so Handled reflects the last
        // press alone.
        probe = std::make_unique<Probe>();
        Pump();
        Pump();
    }
    /// Whether the last key's release (GUI message 23) was marked handled before it reached the end of the chain.
    bool Handled() const
    {
        return !probe->seen;
    }
    uiYesNoDialog* Question() const
    {
        // Null when no question is open: the guard's dialog id is 0, or the live widget is not a
        // yes/no dialog.
        return dynamic_cast<uiYesNoDialog*>(xguiWidget::FindLiveWidget(guard->GetDialogId()));
    }

    // Behind every listener: sees message 23 only when nobody marked it handled.
    struct Probe : CSystemEventListener
    {
        Probe() : CSystemEventListener(1000000)
        {
        }
        void OnSystemEvent(SystemEvent& event) override
        {
            // Only a key-released message in the GUI category sets the flag; every other event
            // passes unnoticed.
            if (event.type == kGuiMessageCategory && event.w0 == xguiMessageId::KeyReleased)
                seen = true;
        }
        bool seen = false;
    };

    ResourceScope resources;
    uiEndGameHelper* guard = nullptr;
    std::unique_ptr<Probe> probe;
};

TEST_F(EndGameHelperTest, EscapeAsksWhetherToEndTheGameAndYesEndsIt)
{
    Press(kEscapeKey);
    EXPECT_TRUE(Handled());
    uiYesNoDialog* question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsVisible());
    EXPECT_TRUE(question->IsModal());
    EXPECT_FALSE(guard->IsQuitMode());
    EXPECT_EQ(question->GetMessage()->GetText().GetText(), u"text of ConfirmEndGame");

    // After yes the guard forgets the dialog id and ends the game exactly once, without quitting.
    Press(kReturnKey); // the question's own key: yes
    EXPECT_EQ(guard->GetDialogId(), 0);
    EXPECT_EQ(FlowDouble::Get().endGames, 1);
    EXPECT_EQ(FlowDouble::Get().quits, 0);
}

TEST_F(EndGameHelperTest, TheMainMenuAsksToQuitAndCreditsEndAtOnce)
{
    FlowDouble::Get().current = Name("mainmenu");
    // TryEndGame asks without any key; in the main menu the question switches to quit mode and its
    // quit message.
    EXPECT_TRUE(guard->TryEndGame());
    ASSERT_NE(Question(), nullptr);
    EXPECT_TRUE(guard->IsQuitMode());
    EXPECT_EQ(Question()->GetMessage()->GetText().GetText(), u"text of ConfirmQuit");
    // EndModal plus a Pump delivers the answer, which here quits rather than ending the game.
    Question()->EndModal(xguiWindowWidget::ResultYes);
    Pump();
    EXPECT_EQ(FlowDouble::Get().quits, 1);
    EXPECT_EQ(FlowDouble::Get().endGames, 0);

    // In the credits Escape is still handled but ends at once with no question, taking the end
    // count from 0 to 1.
    FlowDouble::Get().current = Name("credits");
    Press(kEscapeKey);
    EXPECT_TRUE(Handled());
    EXPECT_EQ(guard->GetDialogId(), 0) << "nothing is asked";
    EXPECT_EQ(FlowDouble::Get().endGames, 1);
}

TEST_F(EndGameHelperTest, NoOrEscapeKeepsPlayingAndAllowsTheQuestionAgain)
{
    // No and Cancel both dismiss the question; each pass opens a new one, which shows the previous
    // answer cleared the guard.
    for (int32_t answer : {int32_t(xguiWindowWidget::ResultNo), int32_t(xguiWindowWidget::ResultCancel)})
    {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(guard->TryEndGame());
        EXPECT_FALSE(guard->TryEndGame()) << "one question at a time";
        Question()->EndModal(answer);
        Pump();
        EXPECT_EQ(guard->GetDialogId(), 0);
    }
    Press(kEscapeKey);
    ASSERT_NE(Question(), nullptr);
    Press(kEscapeKey); // the question's own Escape: cancel
    EXPECT_EQ(guard->GetDialogId(), 0);
    // Neither way of declining ended the game or quit, and asking again is still allowed.
    EXPECT_EQ(FlowDouble::Get().endGames + FlowDouble::Get().quits, 0);
    EXPECT_TRUE(guard->TryEndGame());
}

TEST_F(EndGameHelperTest, EscapeUnderAModalWindowIsLeftUnhandled)
{
    // While another modal window is open, that window takes Escape and answers cancel, and the
    // guard neither asks nor marks the release handled.
    auto* other = new uiYesNoDialog(); // the window manager owns it
    other->Show(true);
    Press(kEscapeKey);
    EXPECT_FALSE(Handled());
    EXPECT_EQ(guard->GetDialogId(), 0);
    EXPECT_EQ(other->GetModalResult(), xguiWindowWidget::ResultCancel) << "the window took the key itself";
}

TEST_F(EndGameHelperTest, NothingIsAskedWhenLeavingMakesNoSense)
{
    struct Case
    {
        const char* what;
        void (*set)(FlowDouble&);
    };
    const Case cases[] = {
        {"switching", [](FlowDouble& f) { f.switching = true; }},
        {"target pending", [](FlowDouble& f) { f.pending = true; }},
        {"no location", [](FlowDouble& f) { f.current = Name(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FlowDouble flow = FlowDouble::Get();
        c.set(FlowDouble::Get());
        Press(kEscapeKey);
        EXPECT_FALSE(Handled());
        EXPECT_EQ(guard->GetDialogId(), 0);
        FlowDouble::Get() = flow;
    }

    // Without stand-ins and without the location manager's controllers there is no location to leave.
    UIGameFlow::Install(UIGameFlow::Table());
    ASSERT_EQ(CLocationController::InstancePointer(), nullptr);
    EXPECT_TRUE(UIGameFlow::GetCurrentLocationName().Empty());
    EXPECT_FALSE(UIGameFlow::IsSwitching() || UIGameFlow::IsTargetLocationPending());
    Press(kEscapeKey);
    EXPECT_FALSE(Handled());
    EXPECT_EQ(guard->GetDialogId(), 0);
}

TEST_F(EndGameHelperTest, DenialsCountAndEndWithTheirLocation)
{
    // Denials stack: two denials need two allowances, and a third allowance leaves the count at 0
    // rather than below it.
    guard->DenyEndGame();
    guard->DenyEndGame();
    EXPECT_FALSE(guard->TryEndGame());
    guard->AllowEndGame();
    EXPECT_FALSE(guard->TryEndGame()) << "two denials need two allowances";
    guard->AllowEndGame();
    guard->AllowEndGame();
    EXPECT_EQ(guard->GetDenyCount(), 0);
    EXPECT_TRUE(guard->TryEndGame());
    Question()->EndModal(xguiWindowWidget::ResultNo);
    Pump();

    guard->DenyEndGame();
    // Deactivating "hall", the current location, clears the remaining denial, so a denial lasts no
    // longer than its location.
    DeactivatedLocation("hall");
    EXPECT_EQ(guard->GetDenyCount(), 0);
    EXPECT_TRUE(guard->TryEndGame());
}

} // namespace
