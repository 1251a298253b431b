// The full-screen smartphone and the phone button over the real widget toolkit: the history and its scrolling,
// the answer screen of an SMS, closing, the phone button's answers, its slide and hover, and leaving a location.
#include "PhoneFixture.h"

#include "game/dialogues/uiSmartphone.h"
#include "game/interface/uiEndGameHelper.h"
#include "game/interface/uiYesNoDialog.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowManager.h"

using namespace PhoneTest;

namespace
{

// The key code passed to Key() for Escape throughout these tests.
constexpr int kEscape = 1;

// Each test registers its own uiSmartphone and uiSmartphoneButton under "smartphone" and
// "smartphone-button", with five tasks sharing one picture and the texts T and D.
class SmartphoneScreenTest : public PhoneFixture
{
  protected:
    void SetUp() override
    {
        PhoneFixture::SetUp();
        LoadStrings("phone-strings", "T = \"Title\"\nD = \"Description\"\n");
        WriteImage("pictures.png", 128, 128);
        // Masks whose left half is transparent: only the right half of each button answers.
        WriteImage("mask.png", 91, 76, true);
        // The phone button's mask, 130 by 151; Press clicks 20 pixels right of centre so it lands
        // on the solid half.
        WriteImage("phonemask.png", 130, 151, true);
        // The library gives the picture sprite and the three mask sprites by the names the panels
        // use, each over its own texture file.
        LoadLibrary("phone.xml", Entry("texture", "pictures", Param("filename", "pictures.png")) +
                                     Entry("texture", "mask", Param("filename", "mask.png")) +
                                     Entry("texture", "phonemask", Param("filename", "phonemask.png")) +
                                     Sprite("task-picture", "pictures", 100, 100) +
                                     Sprite("ui-smartphone-btn-answermask", "mask", 91, 76) +
                                     Sprite("ui-smartphone-btn-cancelmask", "mask", 91, 76) +
                                     Sprite("ui-smartphonemask", "phonemask", 130, 151));
        std::string tasks;
        for (const char* name : {"lamp", "key", "map", "coin", "rope"})
            tasks += std::string("<task name=\"") + name + "\" image=\"task-picture\" title=\"T\" description=\"D\"/>";
        ASSERT_TRUE(CSmartphoneModel::Instance()->LoadStorage(
            Document("<s><stringTable name=\"phone-strings\"/><tasks>" + tasks + "</tasks></s>")));
        // The manager owns both panels once registered: after uiManager::DestroyInstance these
        // pointers are set to null.
        phone = new uiSmartphone();
        button = new uiSmartphoneButton();
        ASSERT_TRUE(Interfaces()->RegisterInterface(Name("smartphone"), phone));
        ASSERT_TRUE(Interfaces()->RegisterInterface(Name("smartphone-button"), button));
    }

    CSmartphoneModel* Model()
    {
        return CSmartphoneModel::Instance();
    }
    void Hand(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Model()->AddTaskNote(name);
        // Pumped so the panels handle the events the model posted.
        Pump();
    }
    void Open()
    {
        uiController::Instance()->ActivateInterface(Name("smartphone"));
        // 0.1 s lets the opening transition finish before the attach check.
        RunFor(0.1f);
        ASSERT_TRUE(phone->IsAttached());
        // Draining both logs means each test sees only what comes after opening.
        Sounds();
        Events();
    }
    Log Shown()
    {
        Log names;
        // The tasks visible in the history's window, top first; at most three fit, as the tests
        // show.
        for (const Name& name : phone->GetShownTasks())
            names.push_back(name.str());
        return names;
    }
    /// Right of a button's centre (where the masks are solid).
    void Press(xguiWidget* widget, int offset = 20)
    {
        // Centre of the widget on screen plus offset horizontally; a negative offset lands on the
        // mask's transparent half.
        const Box2<float> rect = widget->GetScreenRect();
        Click(static_cast<int>((rect.min.x + rect.max.x) / 2) + offset,
              static_cast<int>((rect.min.y + rect.max.y) / 2));
    }
    void PressKey(int key)
    {
        Key(key, true);
        Key(key, false);
        // Down and up, then a pump, so the panel has handled the whole key press when this
        // returns.
        Pump();
    }

    uiSmartphone* phone = nullptr;
    uiSmartphoneButton* button = nullptr;
};

TEST_F(SmartphoneScreenTest, TheInterfaceManagerMakesTheSmartphoneAndDialoguePanels)
{
    // Recreating the manager makes it build every panel itself through the screen hooks the global
    // environment installs, replacing the fixture's registrations.
    uiManager::DestroyInstance();
    uiManager* interfaces = uiManager::Instance();
    EXPECT_NE(dynamic_cast<uiSmartphone*>(interfaces->FindInterface(Name("smartphone"))), nullptr);
    EXPECT_NE(dynamic_cast<uiSmartphoneButton*>(interfaces->FindInterface(Name("smartphone-button"))), nullptr);
    EXPECT_NE(interfaces->FindInterface(Name("cutscene-dialog")), nullptr);
}

TEST_F(SmartphoneScreenTest, TheArrowsMoveTheSelectionAndThenTheViewAndAlwaysSound)
{
    Hand({"lamp", "key", "map", "coin"});
    Open();
    // Four tasks, three rows: the view starts at the top with row 0 selected.
    EXPECT_EQ(Shown(), (Log{"lamp", "key", "map"}));
    EXPECT_EQ(phone->GetSelected(), 0);

    Press(phone->GetDownButton());
    Press(phone->GetDownButton());
    // The selection moves within the view first, and only the selected row's frame shows.
    EXPECT_EQ(phone->GetSelected(), 2);
    EXPECT_TRUE(phone->GetFrame(2)->IsVisible());
    EXPECT_FALSE(phone->GetFrame(0)->IsVisible());
    // At the last row the next press scrolls the view by one and the selection stays on row 2.
    Press(phone->GetDownButton());
    EXPECT_EQ(Shown(), (Log{"key", "map", "coin"}));
    EXPECT_EQ(phone->GetSelected(), 2);
    // Each move plays the button sound then the item sound.
    EXPECT_EQ(Sounds(),
              (Log{"snd-smartphone-scroll-button", "snd-smartphone-scroll-item", "snd-smartphone-scroll-button",
                   "snd-smartphone-scroll-item", "snd-smartphone-scroll-button", "snd-smartphone-scroll-item"}));
    // At the end only the button sounds.
    Press(phone->GetDownButton());
    EXPECT_EQ(Shown(), (Log{"key", "map", "coin"}));
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-scroll-button"});
    // Up moves the selection first, then the view back.
    for (int press = 0; press < 3; ++press)
        Press(phone->GetUpButton());
    EXPECT_EQ(Shown(), (Log{"lamp", "key", "map"}));
    EXPECT_EQ(phone->GetSelected(), 0);

    // With a call pending the arrows sound and scroll nothing.
    Sounds();
    Model()->SetIncoming(CSmartphoneModel::IncomingCall, "Note");
    Pump();
    Press(phone->GetDownButton());
    EXPECT_EQ(phone->GetSelected(), 0);
    // A pending call blocks the scroll but the button sound still plays.
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-scroll-button"});
}

// The wheel scrolls only when it turns over the history and nothing is pending; each step sounds as an entry
// passing by (the keys' own click is theirs).
TEST_F(SmartphoneScreenTest, TheWheelOverTheHistoryScrollsLikeTheArrows)
{
    Hand({"lamp", "key", "map", "coin"});
    Open();
    const Box2<float> history = phone->GetHistoryPanel()->GetScreenRect();
    // A point just inside the history panel's top-left corner; the pointer is moved there first so
    // the wheel is read over the history.
    const int x = static_cast<int>(history.min.x) + 5;
    const int y = static_cast<int>(history.min.y) + 10;
    Mouse(SystemEventType::MouseMove, x, y);
    auto wheel = [&](int direction) {
        Mouse(SystemEventType::MouseWheel, x, y, direction);
        Pump();
    };
    for (int turn = 0; turn < 3; ++turn)
        wheel(1);
    EXPECT_EQ(Shown(), (Log{"key", "map", "coin"}));
    EXPECT_EQ(phone->GetSelected(), 2);
    EXPECT_EQ(Sounds(),
              (Log{"snd-smartphone-scroll-item", "snd-smartphone-scroll-item", "snd-smartphone-scroll-item"}));
    wheel(-1);
    EXPECT_EQ(phone->GetSelected(), 1);
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-scroll-item"});
    // A zero step moves nothing.
    wheel(0);
    EXPECT_EQ(phone->GetSelected(), 1);

    // Over a key, the wheel is not the history's.
    const Box2<float> key = phone->GetCancelButton()->GetScreenRect();
    // Right of the cancel key's centre, on its mask's solid half, so the key, not the history, is
    // under the pointer.
    const int keyX = static_cast<int>((key.min.x + key.max.x) / 2) + 20;
    const int keyY = static_cast<int>((key.min.y + key.max.y) / 2);
    Mouse(SystemEventType::MouseMove, keyX, keyY);
    Mouse(SystemEventType::MouseWheel, keyX, keyY, 1);
    Pump();
    EXPECT_EQ(phone->GetSelected(), 1);

    // With a call pending it turns nothing either.
    Mouse(SystemEventType::MouseMove, x, y);
    Model()->SetIncoming(CSmartphoneModel::IncomingCall, "Note");
    Pump();
    wheel(1);
    EXPECT_EQ(phone->GetSelected(), 1);
    // Unlike the arrows, the wheel makes no sound at all while a call is pending.
    EXPECT_EQ(Sounds(), Log{});
}

TEST_F(SmartphoneScreenTest, WithTwoEntriesTheSecondIsTheLastSelection)
{
    Hand({"lamp", "key"});
    Open();
    Press(phone->GetDownButton());
    Sounds();
    // With two entries nothing scrolls, so the second press stays on row 1 and plays only the
    // button sound.
    Press(phone->GetDownButton());
    EXPECT_EQ(phone->GetSelected(), 1);
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-scroll-button"});
}

TEST_F(SmartphoneScreenTest, AnSmsIsAnsweredAndEndedFromTheScreenAndOnlyThenEscapeCloses)
{
    Open();
    Model()->SetIncoming(CSmartphoneModel::IncomingSms, "Note");
    Pump();
    // An SMS arriving while the phone is open shows the answer screen with an enabled answer
    // button.
    EXPECT_TRUE(phone->IsAnswerScreenShown());
    EXPECT_TRUE(phone->GetAnswerButton()->IsEnabled());
    // Escape does nothing while the SMS waits.
    PressKey(kEscape);
    RunFor(0.1f);
    EXPECT_TRUE(phone->IsAttached());

    // The mask's transparent half does not answer.
    Press(phone->GetAnswerButton(), -20);
    // A click on the mask's transparent half reaches no button: no sound.
    EXPECT_EQ(Sounds(), Log{});
    Press(phone->GetAnswerButton());
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-accept-button"});
    EXPECT_EQ(Events(), (Log{"52:1", "52:5", "52:3"}));
    EXPECT_FALSE(phone->IsAnswerScreenShown());
    // Once answered, the answer screen goes and its button is disabled; the callback still waits.
    EXPECT_FALSE(phone->GetAnswerButton()->IsEnabled());
    EXPECT_TRUE(Calls().empty());

    // Cancel on an opened SMS ends it, runs the callback and closes the phone, sounding cancel
    // then close.
    Press(phone->GetCancelButton());
    EXPECT_EQ(Events(), (Log{"52:5", "52:2"}));
    EXPECT_EQ(Calls(), Log{"Note"});
    RunFor(0.2f);
    EXPECT_FALSE(phone->IsAttached());
    EXPECT_EQ(Sounds(), (Log{"snd-smartphone-cancel-button", "snd-smartphone-close"}));

    Open();
    // With nothing waiting, Escape alone closes the phone.
    PressKey(kEscape);
    RunFor(0.2f);
    EXPECT_FALSE(phone->IsAttached());
}

// In a location the end-game guard sees Escape before the panels: the open phone must still take it.
TEST_F(SmartphoneScreenTest, InALocationEscapeClosesTheOpenPhoneAndAsksNothingUntilItIsClosed)
{
    resources->LoadTestStrings();
    ::UiTest::FlowDouble::Get().current = Name("hall");
    uiEndGameHelper* guard = uiEndGameHelper::Instance();
    const auto asked = [guard] {
        // The guard's question, if any, found by the id the guard keeps.
        return dynamic_cast<uiYesNoDialog*>(xguiWidget::FindLiveWidget(guard->GetDialogId()));
    };

    // A waiting SMS keeps the phone open, and Escape over it asks nothing either.
    Open();
    Model()->SetIncoming(CSmartphoneModel::IncomingSms, "Note");
    Pump();
    PressKey(kEscape);
    RunFor(0.2f);
    EXPECT_TRUE(phone->IsAttached());
    EXPECT_EQ(asked(), nullptr);
    Press(phone->GetAnswerButton());
    // Answer then cancel ends the SMS and closes the phone, so the next part starts from no
    // incoming.
    Press(phone->GetCancelButton());
    RunFor(0.2f);
    ASSERT_EQ(Model()->GetIncomingState(), CSmartphoneModel::IncomingNone);
    ASSERT_FALSE(phone->IsAttached());

    Open();
    PressKey(kEscape);
    RunFor(0.2f);
    EXPECT_FALSE(phone->IsAttached());
    EXPECT_EQ(asked(), nullptr);
    // The closing Escape opened no modal window either.
    EXPECT_TRUE(xguiWindowManager::Current()->GetModalStack().empty());
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-close"});

    // Closed, Escape asks again.
    PressKey(kEscape);
    uiYesNoDialog* question = asked();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(guard->IsQuitMode());
    // Closed, the same key reaches the guard, which asks the end-game question rather than the
    // quit one.
    EXPECT_EQ(question->GetMessage()->GetText().GetText(), u"text of ConfirmEndGame");
    EXPECT_FALSE(phone->IsAttached());
}

TEST_F(SmartphoneScreenTest, ACancelWhileTheSmsWaitsNeitherClosesNorAnswers)
{
    Open();
    Model()->SetIncoming(CSmartphoneModel::IncomingSms, "Note");
    Pump();
    // Cancel before the SMS is answered only plays its sound: no event, no callback, the phone
    // stays open.
    Press(phone->GetCancelButton());
    RunFor(0.1f);
    EXPECT_TRUE(phone->IsAttached());
    EXPECT_EQ(Events(), Log{"52:1"});
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-cancel-button"});
}

TEST_F(SmartphoneScreenTest, ACompletedTaskMovesFirstAndTheViewStartsAgain)
{
    Hand({"lamp", "key", "map", "coin"});
    Open();
    // Three presses leave the selection on coin at the view's bottom.
    Press(phone->GetDownButton());
    Press(phone->GetDownButton());
    Press(phone->GetDownButton());
    Model()->CompleteTask("coin");
    Pump();
    // Completing coin moves it first and the view returns to the top with row 0 selected.
    EXPECT_EQ(Shown(), (Log{"coin", "lamp", "key"}));
    EXPECT_EQ(phone->GetSelected(), 0);
    EXPECT_TRUE(phone->GetEntries().front()->IsCompleted());
    // A restore empties the history before it refills it.
    Model()->Save();
    Model()->Load();
    Pump();
    EXPECT_EQ(Shown(), (Log{"coin", "lamp", "key"}));
    // Four entries after the restore, not eight: the history was emptied before refilling.
    EXPECT_EQ(phone->GetEntries().size(), 4u);
}

TEST_F(SmartphoneScreenTest, LeavingTheLocationDropsAWaitingSmsWithoutItsCallbackButKeepsACall)
{
    Open();
    Model()->SetIncoming(CSmartphoneModel::IncomingSms, "Note");
    Pump();
    DeactivatingLocation("hall");
    // Leaving the location with the SMS waiting posts these events in order without running the
    // callback.
    EXPECT_EQ(Events(), (Log{"52:1", "52:5", "52:5", "52:3", "52:2"}));
    RunFor(0.2f);
    EXPECT_FALSE(phone->IsAttached());
    EXPECT_EQ(Model()->GetIncomingState(), CSmartphoneModel::IncomingNone);
    EXPECT_TRUE(Calls().empty());

    // A call survives; and with the screen closed nothing is dropped.
    Model()->SetIncoming(CSmartphoneModel::IncomingCall, "Note");
    // A call is kept by a second departure, which happens with the screen already closed.
    DeactivatingLocation("hall");
    Pump();
    EXPECT_EQ(Model()->GetIncomingState(), CSmartphoneModel::IncomingCall);
}

TEST_F(SmartphoneScreenTest, ThePhoneButtonAnswersACallWithoutOpeningAndOtherwiseOpens)
{
    uiController::Instance()->ActivateInterface(Name("smartphone-button"));
    RunFor(0.5f);
    ASSERT_EQ(button->GetState(), uiInterfaceState::Active);
    Model()->SetIncoming(CSmartphoneModel::IncomingCall, "Note");
    Pump();
    // With a call pending the button answers it (the callback runs) and the phone stays closed.
    Press(button->GetRootWidget());
    RunFor(0.2f);
    EXPECT_EQ(Calls(), Log{"Note"});
    EXPECT_FALSE(phone->IsAttached());
    // With nothing pending the same click opens the phone.
    Press(button->GetRootWidget());
    RunFor(0.2f);
    EXPECT_TRUE(phone->IsAttached());
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-open"});
}

TEST_F(SmartphoneScreenTest, TheButtonSlidesInLockedAndSwellsUnderThePointer)
{
    uiController::Instance()->ActivateInterface(Name("smartphone-button"));
    Tick(); // attached
    Tick(); // activated: the slide is queued
    Tick(); // the slide starts
    ASSERT_TRUE(button->IsAttached());
    xguiWidget* picture = button->GetTransformWidget();
    EXPECT_TRUE(button->IsLocked());
    EXPECT_EQ(button->GetState(), uiInterfaceState::Activating);
    // The picture starts left of its place, between -130 and 0, and the button stays locked while
    // it slides.
    EXPECT_LT(picture->GetPosition().x, 0.0f);
    EXPECT_GE(picture->GetPosition().x, -130.0f);
    RunFor(0.3f);
    EXPECT_EQ(picture->GetPosition().x, 0.0f);
    EXPECT_EQ(button->GetState(), uiInterfaceState::Active);
    EXPECT_FALSE(button->IsLocked());
    Events();

    const Box2<float> rect = button->GetRootWidget()->GetScreenRect();
    Mouse(SystemEventType::MouseMove, static_cast<int>((rect.min.x + rect.max.x) / 2) + 20,
          static_cast<int>((rect.min.y + rect.max.y) / 2));
    // Hovering the mask's solid half swells the picture to 1.01, posted as an event with that
    // scale.
    EXPECT_EQ(Events(), Log{"52:4 1.01"});
    EXPECT_FLOAT_EQ(picture->GetTransform().GetScaleX(), 1.01f);
    Mouse(SystemEventType::MouseMove, 600, 100);
    // Leaving restores the scale to 1 with its own event.
    EXPECT_EQ(Events(), Log{"52:4 1"});
    EXPECT_FLOAT_EQ(picture->GetTransform().GetScaleX(), 1.0f);

    uiController::Instance()->DeactivateInterface(Name("smartphone-button"));
    RunFor(0.4f);
    EXPECT_EQ(button->GetState(), uiInterfaceState::Inactive);
    // Deactivating slides the picture back to -130.
    EXPECT_EQ(picture->GetPosition().x, -130.0f);
}

// The slide reaches the button through the button's task callback: a button that goes while it slides stops it.
TEST_F(SmartphoneScreenTest, AButtonDeletedWhileItSlidesStopsItsSlide)
{
    CGameTaskManager* tasks = CGameTaskManager::Instance();
    // One pass catches the button mid-slide-in (0.1 s), the other mid-slide-out after 0.5 s of
    // showing and 0.1 s of hiding.
    for (const bool hiding : {false, true})
    {
        SCOPED_TRACE(hiding ? "hiding" : "showing");
        // On the second pass the button from the first went with the destroyed manager, so a new
        // one is registered.
        if (!button)
        {
            button = new uiSmartphoneButton();
            ASSERT_TRUE(Interfaces()->RegisterInterface(Name("smartphone-button"), button));
        }
        uiController::Instance()->ActivateInterface(Name("smartphone-button"));
        RunFor(hiding ? 0.5f : 0.1f);
        if (hiding)
        {
            ASSERT_EQ(button->GetState(), uiInterfaceState::Active);
            uiController::Instance()->DeactivateInterface(Name("smartphone-button"));
            RunFor(0.1f);
        }
        ASSERT_TRUE(button->IsLocked()) << "the slide runs";
        // Counted while the slide runs, so the drop of one after destroying the manager is the
        // slide's controller.
        const size_t running = tasks->GetControllers().size();

        uiManager::DestroyInstance();
        button = nullptr;
        phone = nullptr;
        EXPECT_EQ(tasks->GetControllers().size(), running - 1) << "the slide went with the button";
        // The remaining time runs with the button gone.
        RunFor(0.3f);
    }
}

} // namespace
