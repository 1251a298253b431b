#include "GuiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace GuiTesting;

namespace
{

// Writes what the window manager tells it.
class WindowListener : public xguiWindowManagerListener
{
  public:
    explicit WindowListener(const Names& names) : m_names(names)
    {
    }
    void OnWindowAdded(xguiWindowWidget* window) override
    {
        log.push_back("added " + m_names.Of(window->GetId()));
    }
    void OnWindowRemoved(xguiWindowWidget* window) override
    {
        log.push_back("removed " + m_names.Of(window->GetId()));
    }

    Log log;

  private:
    const Names& m_names;
};

class WindowTest : public GuiTest
{
  protected:
    ProbeWindow* MakeWindow(const std::string& name)
    {
        auto* window = new ProbeWindow;
        Label(window, name);
        return window;
    }
    bool IsChildOfRoot(const xguiWidget* widget)
    {
        return widget->GetParent() == Root();
    }
    const xguiWindowInfo& LastInfo() const
    {
        return m_log->windowInfos.back();
    }
};

} // namespace

TEST_F(WindowTest, ShowIsRefusedOnAVisibleWindowWhateverTheModalFlag)
{
    ProbeWindow* window = MakeWindow("W");
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->GetZOrder(), xguiWindowWidget::kWindowZOrder);
    EXPECT_EQ(window->GetParent(), nullptr);

    ASSERT_TRUE(window->Show(false));
    EXPECT_TRUE(IsChildOfRoot(window));
    EXPECT_FALSE(window->Show(true));
    EXPECT_FALSE(window->Show(false));
    EXPECT_FALSE(window->IsModal());
    EXPECT_TRUE(m_windows->GetModalStack().empty());
    EXPECT_EQ(Messages(), (Log{"42"}));
}

TEST_F(WindowTest, StackedModalWindowsGiveTheInputBackWhenTheTopOneCloses)
{
    ProbeWindow* lower = MakeWindow("lower");
    Probe* lowerButton = AddProbe("L", 200, 0, 100, 100, lower);
    ProbeWindow* upper = MakeWindow("upper");
    AddProbe("U", 0, 0, 100, 100, upper);
    ASSERT_TRUE(lower->Show(true));
    ASSERT_TRUE(upper->Show(true));
    EXPECT_EQ(m_windows->GetModalStack(), (std::vector<xguiWindowWidget*>{lower, upper}));
    EXPECT_EQ(m_windows->GetTopModal(), upper);

    EXPECT_TRUE(Move(250, 50)) << "swallowed by the modal window";
    EXPECT_EQ(m_controller->GetHoverWidget(), nullptr) << "the lower window's button is out of reach";
    lowerButton->received.clear();
    xguiEventSource::PostTo<xguiKeyDownMessage>(lowerButton->GetId());
    Messages();
    EXPECT_TRUE(lowerButton->received.empty());

    ASSERT_TRUE(upper->Close());
    EXPECT_EQ(m_windows->GetTopModal(), lower);
    EXPECT_TRUE(Move(250, 50));
    EXPECT_EQ(m_controller->GetHoverWidget(), lowerButton);
    EXPECT_EQ(Messages(), (Log{"43", "11 to L", "24 from L", "19", "6 to L"}));
}

TEST_F(WindowTest, EndModalStoresAndClosesOnlyWithAResultAndAnAcceptedClose)
{
    ProbeWindow* window = MakeWindow("W");
    ASSERT_TRUE(window->Show(true));
    window->EndModal(xguiWindowWidget::ResultNone);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(window->IsModal());
    EXPECT_EQ(m_windows->GetTopModal(), window);

    window->allowClose = false;
    window->EndModal(xguiWindowWidget::ResultCancel);
    EXPECT_EQ(window->GetModalResult(), xguiWindowWidget::ResultNone) << "the refused close takes the result back";
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(m_windows->GetTopModal(), window);
    Messages();

    window->allowClose = true;
    window->EndModal(xguiWindowWidget::ResultNo);
    EXPECT_EQ(window->GetModalResult(), xguiWindowWidget::ResultNo);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(m_windows->GetTopModal(), nullptr);
    EXPECT_EQ(Messages(), (Log{"43"}));
    EXPECT_EQ(LastInfo().windowId, window->GetId());
    EXPECT_EQ(LastInfo().modalResult, xguiWindowWidget::ResultNo);
    EXPECT_FALSE(LastInfo().modal);

    // A window that is not modal only stores the result.
    ProbeWindow* modeless = MakeWindow("M");
    ASSERT_TRUE(modeless->Show(false));
    modeless->EndModal(xguiWindowWidget::ResultYes);
    EXPECT_TRUE(modeless->IsVisible());
    EXPECT_EQ(modeless->GetModalResult(), xguiWindowWidget::ResultYes);
}

TEST_F(WindowTest, CloseActionOneHidesTheWindowForALaterShow)
{
    ProbeWindow* window = MakeWindow("W");
    window->closeAction = xguiWindowWidget::CloseHide;
    ASSERT_TRUE(window->Show(true));
    ASSERT_TRUE(window->Close());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->IsModal());
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_FALSE(m_windows->IsQueuedForDestruction(window));

    MakeWindow("next"); // would destroy a closed window; this one survives
    EXPECT_TRUE(m_windows->IsRegistered(window));
    ASSERT_TRUE(window->Show(false));
    EXPECT_TRUE(IsChildOfRoot(window));

    // Any other action leaves the window where it is.
    window->closeAction = 7;
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(window->IsVisible());
    window->allowClose = false;
    EXPECT_FALSE(window->Close());
}

TEST_F(WindowTest, AClosedWindowIsDestroyedWhenTheNextOneIsCreated)
{
    WindowListener listener(m_names);
    m_windows->AddListener(&listener);
    ProbeWindow* first = MakeWindow("first");
    ASSERT_TRUE(first->Show(false));
    const int32_t firstId = first->GetId();
    listener.log.clear();
    ASSERT_TRUE(first->Close());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_TRUE(m_windows->IsRegistered(first));
    EXPECT_TRUE(m_windows->IsQueuedForDestruction(first));
    EXPECT_EQ(xguiWidget::FindLiveWidget(firstId), first);

    m_names.Add(firstId + 1, "second"); // the listener hears the new window before it has a label
    MakeWindow("second");
    EXPECT_EQ(xguiWidget::FindLiveWidget(firstId), nullptr);
    EXPECT_EQ(listener.log, (Log{"removed first", "added second"}));
    m_windows->RemoveListener(&listener);
}

TEST_F(WindowTest, WindowMessagesCarryTheResultFromBeforeTheShow)
{
    ProbeWindow* window = MakeWindow("W");
    window->EndModal(xguiWindowWidget::ResultNo); // not modal: only stored
    ASSERT_TRUE(window->Show(true));
    EXPECT_EQ(window->GetModalResult(), xguiWindowWidget::ResultNone);
    EXPECT_EQ(Messages(), (Log{"42"}));
    EXPECT_EQ(LastInfo().windowId, window->GetId());
    EXPECT_TRUE(LastInfo().modal);
    EXPECT_EQ(LastInfo().modalResult, xguiWindowWidget::ResultNo);

    // Hidden without being closed, a modal window shows itself again at once.
    window->SetVisible(false);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(IsChildOfRoot(window));
    EXPECT_EQ(Messages(), (Log{"43", "42"}));
}

TEST_F(WindowTest, APanelAttachedAfterAWindowDrawsAboveIt)
{
    Log drawn;
    ProbeWindow* window = MakeWindow("window");
    window->renderLog = &drawn;
    auto* before = new Probe;
    Label(before, "before");
    before->renderLog = &drawn;
    Root()->AddChild(before);
    ASSERT_TRUE(window->Show(false));
    auto* after = new Probe;
    Label(after, "after");
    after->renderLog = &drawn;
    Root()->AddChild(after);

    Root()->Render();
    EXPECT_EQ(drawn, (Log{"before", "window", "after"}));
}

TEST_F(WindowTest, WhoeverDestroysAWindowFirstLeavesEveryListConsistent)
{
    WindowListener listener(m_names);
    m_windows->AddListener(&listener);

    // Code deleting a shown modal window: closed (with the base answer), off the stack, detached, unregistered.
    ProbeWindow* modal = MakeWindow("modal");
    modal->allowClose = false;
    ASSERT_TRUE(modal->Show(true));
    Messages();
    delete modal;
    EXPECT_TRUE(m_windows->GetModalStack().empty());
    EXPECT_TRUE(m_windows->GetWindows().empty());
    EXPECT_EQ(Root()->GetChildCount(), 0u);
    EXPECT_EQ(Messages(), (Log{"43"}));

    // A closed window deleted before the next one comes leaves no trace in the queue.
    ProbeWindow* closed = MakeWindow("closed");
    ASSERT_TRUE(closed->Close());
    delete closed;
    MakeWindow("next");
    EXPECT_EQ(m_windows->GetWindows().size(), 1u);

    // Shown again after closing, a window is wanted after all and is not destroyed with the next creation.
    ProbeWindow* back = MakeWindow("back");
    ASSERT_TRUE(back->Show(false));
    ASSERT_TRUE(back->Close());
    ASSERT_TRUE(back->Show(false));
    MakeWindow("later");
    EXPECT_TRUE(m_windows->IsRegistered(back));

    // The tree it hangs in: destroying the controller's root takes the shown window with it.
    listener.log.clear();
    xguiController::DestroyInstance();
    EXPECT_EQ(listener.log, (Log{"removed back"}));
    EXPECT_FALSE(m_windows->IsRegistered(back));

    // The manager: every window still registered goes, and the listeners hear it.
    ProbeWindow* parent = MakeWindow("parent");
    ProbeWindow* nested = MakeWindow("nested");
    parent->AddChild(nested);
    EXPECT_EQ(m_windows->GetWindows().size(), 4u);
    listener.log.clear();
    xguiWindowManager::DestroyInstance();
    EXPECT_EQ(listener.log, (Log{"removed next", "removed later", "removed parent", "removed nested"}));
}

// A window that opens or closes under a resting pointer changes what the pointer is over at once, not at its next
// move: closed, the hover leaves the window's widget (out of the tree now) and the GUI lets go of the pointer, so that
// a click made where it rests reaches what lay below; opened, it takes the pointer from what it covers.
TEST_F(WindowTest, TheWidgetUnderAPointerAtRestIsFoundAgainWhenAWindowOpensOrCloses)
{
    auto* mouse = new FakeMouse;
    CInputDeviceManager::Instance()->RegisterDevice(mouse);
    Probe* below = AddProbe("below", 300, 0, 100, 100);
    ProbeWindow* window = MakeWindow("W");
    window->SetSizeRaw(200, 200);
    window->SetHitBody(MakeRectBody(200, 200));
    Probe* button = AddProbe("B", 0, 0, 100, 100, window);
    mouse->WarpMouse(50, 50);
    ASSERT_TRUE(window->Show(true));
    EXPECT_EQ(m_controller->GetHoverWidget(), button);
    EXPECT_EQ(Messages(), (Log{"42", "11 to B", "24 from B", "19"}));

    // Closed with a key (the pointer rests): nothing of the toolkit lies under the pointer any more.
    window->EndModal(xguiWindowWidget::ResultOk);
    EXPECT_EQ(m_controller->GetHoverWidget(), nullptr);
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(Messages(), (Log{"43", "12 to B", "25 from B", "20"}));
    EXPECT_FALSE(Press(50, 50)) << "the press goes on to the scene";

    // Shown again over a widget the pointer rests on: the window's own widget has the pointer now.
    mouse->WarpMouse(350, 50);
    Move(350, 50);
    ASSERT_EQ(m_controller->GetHoverWidget(), below);
    window->SetPosition(300, 0);
    ASSERT_TRUE(window->Show(true));
    EXPECT_EQ(m_controller->GetHoverWidget(), button);
    ASSERT_TRUE(window->Close());
    EXPECT_EQ(m_controller->GetHoverWidget(), below);
}
