/*
 * Tests the toolkit root. They cover the order in which its singletons are created and destroyed,
 * its update and render pass over the widget tree and the cursor, the hide and disable operations,
 * and how attaching or detaching widgets re-evaluates hover, focus and press. Witness subclasses
 * of a mouse, a panel, a window-manager listener and a settings listener each append to one shared
 * Moments log. Each entry is tagged with the singletons alive at that instant, so a test can read
 * the creation and teardown order straight from the log. SetUp gives every test cleared settings,
 * a fresh event manager with a pump, and a mouse resting at (50, 50).
 */
#include "CursorFixture.h"
#include "GuiFixture.h"

#include "gui/xguiCursorController.h"
#include "gui/xguiCursorFactory.h"
#include "gui/xguiCursorManager.h"
#include "gui/xguiManager.h"
#include "gui/xguiPanel.h"

#include <gtest/gtest.h>

using namespace GuiTesting;

namespace
{

/// Which of the toolkit's singletons exist now, as "source controller cursors windows".
std::string Living()
{
    // Builds the text in a fixed order, whatever the order of creation. If only the source and the
    // cursor controller exist, the result is "source cursors"; if nothing exists, it is the empty
    // string.
    std::string text;
    // A separator is added only before the second and later names, so the text never starts with a
    // space.
    const auto add = [&text](bool alive, const char* name) {
        if (alive)
            text += (text.empty() ? "" : " ") + std::string(name);
    };
    add(xguiEventSource::InstancePointer() != nullptr, "source");
    add(xguiController::InstancePointer() != nullptr, "controller");
    add(xguiCursorController::InstancePointer() != nullptr, "cursors");
    add(xguiWindowManager::Current() != nullptr, "windows");
    return text;
}

// A function-local static, so witnesses whose destructors run during singleton teardown still have
// a log to write to. SetUp clears it for each test.
Log& Moments()
{
    static Log moments;
    return moments;
}

// Records which singletons live when the cursor controller first shows the system pointer.
class WitnessMouse : public RecordingMouse
{
  public:
    void ShowCursor(bool show) override
    {
        // The recording base runs first, so the mouse still records the call as usual.
        RecordingMouse::ShowCursor(show);
        Moments().push_back("pointer: " + Living());
    }
};

class WitnessWidget : public xguiPanel
{
  public:
    // Runs when the toolkit destroys the widgets attached to it, which shows which singletons are
    // still alive at that point of the teardown.
    ~WitnessWidget() override
    {
        Moments().push_back("widget: " + Living());
    }
};

class WitnessWindows : public xguiWindowManagerListener
{
  public:
    // Called once for each window the window manager removes, including during its own
    // destruction.
    void OnWindowRemoved(xguiWindowWidget*) override
    {
        Moments().push_back("window: " + Living());
    }
};

class WitnessSetting : public Settings::SectionListener
{
  public:
    void OnSectionChanged(Settings::Section&) override
    {
        Moments().push_back("setting: " + Living());
    }
};

// The toolkit root over a fresh event manager, with a mouse at (50, 50).
class ToolkitTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Settings are cleared both before and after each test, so sections and values from one
        // test do not reach the next.
        ClearSettings();
        Moments().clear();
        m_manager = CSystemEventManager::Instance();
        // The pump must be added before Messages is used, because PumpAll drains only the pumps
        // registered here.
        m_manager->AddPump(&m_pump);
        mouse = new WitnessMouse;
        // The mouse is placed before it is registered, so the toolkit finds the pointer at (50,
        // 50) from the start. The hover test relies on this.
        mouse->current.x = 50;
        mouse->current.y = 50;
        CInputDeviceManager::Instance()->RegisterDevice(mouse);
        // Takes m_names so that logged messages name widgets by the names MakePanel registers
        // rather than by their ids.
        m_log = std::make_unique<MessageLog>(m_names, -1000);
    }
    void TearDown() override
    {
        // The toolkit and the cursor singletons are destroyed while the event and input managers
        // still exist, because the toolkit's controllers are registered with the event system. The
        // log and the pump go before the event manager they refer to.
        xguiManager::DestroyInstance();
        xguiCursorManager::DestroyInstance();
        xguiCursorFactory::DestroyInstance();
        m_log.reset();
        m_manager->RemovePump(&m_pump);
        CSystemEventManager::DestroyInstance();
        CInputDeviceManager::DestroyInstance();
        ClearSettings();
    }

    Log Messages()
    {
        // Queued events reach the log only when pumped. Take then hands over the entries and
        // empties the log, so each call returns only the messages that are new.
        m_manager->PumpAll();
        return m_log->Take();
    }
    /// A panel of 100 x 100 at (x, y) with a hit body over it, named in the message logs.
    template <class T = xguiPanel> T* MakePanel(const std::string& name, float x, float y)
    {
        T* panel = new T;
        panel->SetName(Name(name));
        // The name is registered under the panel's id, so the message log can print it.
        m_names.Add(panel->GetId(), name);
        panel->SetSizeRaw(100, 100);
        // The hit body matches the 100 x 100 size; a panel without one could not be hovered.
        panel->SetHitBody(MakeRectBody(100, 100));
        panel->SetPosition(x, y);
        return panel;
    }

    CSystemEventManager* m_manager = nullptr;
    CSystemEventPump m_pump;
    WitnessMouse* mouse = nullptr; // owned by the device registry
    Names m_names;
    std::unique_ptr<MessageLog> m_log;
};

} // namespace

TEST_F(ToolkitTest, CreatesAndDestroysTheToolkitInOrder)
{
    xguiManager* toolkit = xguiManager::Instance();
    // When the cursor controller first shows the pointer, the source and the GUI controller exist,
    // but the cursor controller's own instance and the window manager do not yet.
    EXPECT_EQ(Moments(), (Log{"pointer: source controller"})) << "the cursor controller after the GUI controller, "
                                                                 "before the window manager";
    EXPECT_EQ(Living(), "source controller cursors windows");
    EXPECT_TRUE(xguiController::Instance()->IsRegistered());
    EXPECT_TRUE(xguiCursorController::Instance()->IsRegistered());

    WitnessWindows windows;
    xguiWindowManager::Instance()->AddListener(&windows);
    // Nothing keeps this pointer. The window manager's destruction is what removes the window and
    // fires the window witness.
    new xguiWindowWidget; // belongs to the window manager
    toolkit->AttachWidget(new WitnessWidget);
    WitnessSetting setting;
    CSettingsManager::Instance()->ObtainSection(Name("system"), Settings::APP)->AddListener(&setting);
    // Cleared so that only the entries written during teardown are compared below.
    Moments().clear();

    xguiManager::DestroyInstance();
    // Each entry lists fewer singletons than the one before: the window is removed while
    // everything lives, the widget dies once the controller is gone, and the setting changes when
    // only the source remains.
    EXPECT_EQ(Moments(),
              (Log{"window: source controller cursors windows", "widget: source cursors", "setting: source"}))
        << "windows first (the manager is found while it destroys them), then widgets, then cursors";
    EXPECT_EQ(Living(), "");
    // The listener is a local object, so it is unhooked from the section before it goes out of
    // scope.
    CSettingsManager::Instance()->ObtainSection(Name("system"), Settings::APP)->RemoveListener(&setting);
}

TEST_F(ToolkitTest, UpdatesAndDrawsTheTreeAndTheCursor)
{
    xguiManager* toolkit = xguiManager::Instance();
    Log drawn;
    auto* probe = new Probe;
    probe->SetName(Name("probe"));
    probe->renderLog = &drawn;
    toolkit->AttachWidget(probe);
    // The creator is registered under the type name "probe". CreateCursor below builds a cursor of
    // that type named "arrow".
    xguiCursorFactory::Instance()->RegisterCreator(Name("probe"),
                                                   [](const Name& name) { return new ProbeCursor(name); });
    xguiCursorManager::Instance()->CreateCursor(Name("probe"), Name("arrow"));
    xguiCursorController::Instance()->SetDefaultCursor(Name("arrow"));
    // Cleared so that the calls made while the cursor was being created are not compared.
    ProbeCursor::Calls().clear();

    toolkit->Update(0.25f);
    // The delta reaches the current cursor unchanged; "0.250000" is how std::to_string prints
    // 0.25f.
    EXPECT_EQ(ProbeCursor::Calls(), (std::vector<std::string>{"update arrow 0.250000"}));
    toolkit->Render();
    EXPECT_EQ(drawn, (Log{"probe"}));
    EXPECT_EQ(ProbeCursor::Calls().size(), 1u) << "the cursor is drawn apart";

    // HideUI twice hides once; the tree stops drawing; ShowUI shows it again.
    xguiManager::HideUI();
    // The second call has no further effect; a single ShowUI afterwards is enough to make the tree
    // draw again.
    xguiManager::HideUI();
    EXPECT_FALSE(xguiController::Instance()->GetRootWidget()->IsVisible());
    toolkit->Render();
    EXPECT_EQ(drawn, (Log{"probe"}));
    xguiManager::ShowUI();
    toolkit->Render();
    EXPECT_EQ(drawn, (Log{"probe", "probe"}));

    xguiManager::DisableUI();
    // Disabling twice and enabling once leaves the controller registered, so the calls are not
    // counted.
    xguiManager::DisableUI();
    EXPECT_FALSE(xguiController::Instance()->IsRegistered());
    xguiManager::EnableUI();
    EXPECT_TRUE(xguiController::Instance()->IsRegistered());
}

TEST_F(ToolkitTest, TheScriptOperationsMakeSureTheToolkitExists)
{
    xguiManager::HideUI();
    // HideUI runs before anything has created the toolkit, yet afterwards the toolkit exists and
    // its root is hidden.
    ASSERT_NE(xguiManager::InstancePointer(), nullptr);
    EXPECT_FALSE(xguiController::Instance()->GetRootWidget()->IsVisible());
}

TEST_F(ToolkitTest, AttachingAndDetachingReEvaluateTheWidgetUnderThePointer)
{
    xguiManager* toolkit = xguiManager::Instance();
    xguiController* controller = xguiController::Instance();
    // A null widget is refused before anything is attached.
    EXPECT_FALSE(toolkit->AttachWidget(nullptr));
    // Discards the messages produced while the toolkit was being created, so later comparisons see
    // only new ones.
    Messages();

    // The pointer rests at (50, 50): the panel attached under it is hovered at once.
    auto* panel = MakePanel("panel", 0, 0);
    ASSERT_TRUE(toolkit->AttachWidget(panel));
    EXPECT_EQ(controller->GetHoverWidget(), panel);
    EXPECT_EQ(Messages(), (Log{"11 to panel", "24 from panel", "19"}));

    // A focused child of the detached panel keeps the focus (only the panel itself is looked at).
    auto* child = MakePanel("child", 0, 0);
    panel->AddChild(child);
    // The child now lies over the panel at the pointer, so refreshing moves the hover onto the
    // child before it takes the focus.
    controller->RefreshHover();
    controller->SetFocus(child);
    Messages();
    // DetachWidget accepts only direct children of the root, and the child hangs under the panel.
    EXPECT_FALSE(toolkit->DetachWidget(child)) << "not the root's child";
    ASSERT_TRUE(toolkit->DetachWidget(panel));
    EXPECT_EQ(panel->GetParent(), nullptr);
    EXPECT_EQ(controller->GetHoverWidget(), nullptr);
    EXPECT_EQ(controller->GetFocusWidget(), child);
    EXPECT_EQ(Messages(), (Log{"12 to child", "25 from child", "20"}));
    EXPECT_FALSE(toolkit->DetachWidget(panel)) << "no longer attached";

    // Detaching the hovered and pressed widget itself.
    ASSERT_TRUE(toolkit->AttachWidget(panel));
    SystemEvent press;
    press.type = SystemEventType::MouseButton;
    press.w0 = 50, press.w1 = 50, press.w2 = 1, press.w3 = 1;
    // Dispatched straight to the event manager rather than pumped. The press lands on the child,
    // the topmost widget under the pointer.
    m_manager->Dispatch(press);
    EXPECT_EQ(controller->GetMousePressWidget(), child);
    // The child is taken from the panel and attached to the root, so it can be detached on its own
    // while it is hovered, focused and pressed.
    child->SetParent(nullptr);
    toolkit->AttachWidget(child);
    Messages();
    ASSERT_TRUE(toolkit->DetachWidget(child));
    // Detaching the widget itself clears its focus and press, then the hover is re-evaluated and
    // falls on the panel beneath it.
    EXPECT_EQ(controller->GetFocusWidget(), nullptr);
    EXPECT_EQ(controller->GetMousePressWidget(), nullptr);
    EXPECT_EQ(controller->GetHoverWidget(), panel) << "what lies below is hovered";
    EXPECT_EQ(Messages(), (Log{"9 to child", "22 from child", "12 to child", "25 from child", "20", "11 to panel",
                               "24 from panel", "19"}));
    // The child was detached, so the test owns it. The panel is still under the root, and
    // destroying it unlinks it.
    delete panel;
    delete child;
}
