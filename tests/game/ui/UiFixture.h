#pragma once

// The interface library over the real widget toolkit: the system event manager with a pump (so that posted GUI
// messages and custom events are delivered), the update manager and the game task manager ticked by the test, a
// stand-in for the game flow's locations and game application, and panels that record their hooks.
#include "app/ResourceTypes.h"
#include "core/CCustomEvent.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/CUpdateManager.h"
#include "devices/CInputDeviceManager.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/interface/UIGameFlow.h"
#include "game/interface/uiController.h"
#include "game/interface/uiCursorDispatcher.h"
#include "game/interface/uiEndGameHelper.h"
#include "game/interface/uiInterface.h"
#include "game/interface/uiInterfaceTaskCallback.h"
#include "game/interface/uiLocalization.h"
#include "game/interface/uiManager.h"
#include "game/locations/LocationSwitchEvents.h"
#include "game/screens/uiGameScreenPanels.h"
#include "gui/CCursorDispatcher.h"
#include "gui/xguiController.h"
#include "gui/xguiCursorFactory.h"
#include "gui/xguiCursorManager.h"
#include "gui/xguiManager.h"
#include "gui/xguiWidget.h"
#include "resources/DataSource.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "scene/CGameManagerListenerHub.h"
#include "scene/CLocationManagerListener.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/TempFolder.h"

#include <fstream>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace UiTest
{

using Log = std::vector<std::string>;

// A panel around a plain root widget that writes its hooks to a log ("attach", "enter active", ...).
class TestPanel : public uiInterface
{
  public:
    explicit TestPanel(Log* log = nullptr, bool offersCallback = true)
        : m_log(log), m_offersCallback(offersCallback), m_root(new xguiWidget()), m_callback(this)
    {
        AdoptRoot(m_root);
    }

    uiInterfaceTaskCallback* GetTaskCallback() override
    {
        return m_offersCallback ? &m_callback : nullptr;
    }
    xguiWidget* GetTransformWidget() override
    {
        return m_root;
    }

    using uiInterface::Activate;
    using uiInterface::Deactivate;

  protected:
    void OnLeaveDetached() override
    {
        Write("leave detached");
    }
    void OnAttach() override
    {
        Write("attach");
        uiInterface::OnAttach();
    }
    void OnDetach() override
    {
        Write("detach");
    }
    void OnEnterActivating() override
    {
        Write("enter activating");
    }
    void OnLeaveActivating() override
    {
        Write("leave activating");
    }
    void OnEnterDeactivating() override
    {
        Write("enter deactivating");
    }
    void OnLeaveDeactivating() override
    {
        Write("leave deactivating");
    }
    void OnEnterActive() override
    {
        Write("enter active");
    }
    void OnEnterInactive() override
    {
        Write("enter inactive");
    }

  private:
    void Write(const char* hook)
    {
        if (m_log)
            m_log->push_back(hook);
    }

    Log* m_log;
    bool m_offersCallback;
    xguiWidget* m_root; // adopted as the root
    uiInterfaceDefaultTaskCallback m_callback;
};

// What the game flow answers: locations by name with their "mode" and smartphone switch, the current location,
// whether a switch runs, and how often the game was ended or quit.
struct FlowDouble
{
    struct Location
    {
        const char* mode;
        bool smartphone;
    };

    static FlowDouble& Get()
    {
        static FlowDouble flow;
        return flow;
    }
    void Install()
    {
        *this = FlowDouble();
        UIGameFlow::Table table;
        table.currentLocation = [] { return Get().current; };
        table.locationMode = [](Name location) {
            auto it = Get().locations.find(location);
            return it == Get().locations.end() ? Name() : Name(it->second.mode);
        };
        table.smartphoneEnabled = [](Name location) {
            auto it = Get().locations.find(location);
            return it == Get().locations.end() || it->second.smartphone;
        };
        table.switching = [] { return Get().switching; };
        table.targetPending = [] { return Get().pending; };
        table.endGame = [] { ++Get().endGames; };
        table.quitGame = [] { ++Get().quits; };
        UIGameFlow::Install(table);
    }

    // Keyed by name: names ignore letter case ("Credits", an interface string's key, is interned first).
    std::map<Name, Location> locations = {{"hall", {"", true}},
                                          {"cellar", {"hiddenobject", true}},
                                          {"clocktower", {"minigame", false}},
                                          {"mainmenu", {"mainmenu", true}},
                                          {"credits", {"credits", true}}};
    Name current;
    bool switching = false;
    bool pending = false;
    int endGames = 0;
    int quits = 0;
};

// The resource types of the program over a data source of the test's: a folder of its own, the sample game's built
// pack, or both. Everything goes when the scope ends, the interface strings' cache included.
class ResourceScope
{
  public:
    ResourceScope()
    {
        DataSource::DestroyInstance();
        ResourceTypes::Register();
    }
    ~ResourceScope()
    {
        uiLocalization::DestroyInstance();
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        ResourceTypes::Unregister();
        DataSource::DestroyInstance();
    }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

    /// A string table "ui-strings" in which each interface key's text is "text of KEY", in a library of the
    /// test's folder, loaded and published.
    void LoadTestStrings()
    {
        std::string table = "[STRINGS]\n";
        for (int32_t index = uiLocalization::kFirstIndex; index <= uiLocalization::kLastIndex; ++index)
        {
            const std::string key = uiLocalization::Instance()->GetKey(index).str();
            table += key + " = \"text of " + key + "\"\n";
        }
        uiLocalization::DestroyInstance();
        ASSERT_TRUE(TestSupport::WriteFile(folder / "strings.txt", table));
        ASSERT_TRUE(TestSupport::WriteFile(folder / "strings.xml",
                                           "<resources><resource type=\"stringtable\" name=\"ui-strings\">"
                                           "<param name=\"filename\" value=\"strings.txt\"/></resource></resources>"));
        ASSERT_TRUE(DataSource::Instance()->Mount(folder.Path()));
        TestSupport::LoadAndPublishLibrary("strings.xml");
    }

#if defined(BRINDLEMOOR_GAME_DIR)
    /// Mounts the built "zr0.pak" with the sample's password.
    static void MountSamplePack()
    {
        std::ifstream in(std::string(BRINDLEMOOR_DATA_DIR) + "/zr0.password");
        std::string password;
        ASSERT_TRUE(std::getline(in, password)) << "the sample's pack password";
        if (!password.empty() && password.back() == '\r')
            password.pop_back();
        const std::string pack = std::string(BRINDLEMOOR_GAME_DIR) + "/zr0.pak";
        ASSERT_TRUE(DataSource::Instance()->MountPack(pack.c_str(), password.c_str())) << pack;
    }
#endif

    TestSupport::TempFolder folder;
};

class UiTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        events = CSystemEventManager::Instance();
        events->AddPump(&pump);
        CUpdateManager::Instance();
        CGameTaskManager::Instance();
        toolkit = xguiManager::Instance();
        FlowDouble::Get().Install();
    }

    void TearDown() override
    {
        uiManager::DestroyInstance();
        CHiddenObjectSupervisor::DestroyInstance();
        uiController::DestroyInstance();
        uiCursorDispatcher::DestroyInstance();
        uiEndGameHelper::DestroyInstance();
        CGameTaskManager::DestroyInstance();
        xguiManager::DestroyInstance();
        xguiCursorManager::DestroyInstance();
        xguiCursorFactory::DestroyInstance();
        CCursorDispatcher::DestroyInstance();
        CUpdateManager::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        events->RemovePump(&pump);
        CSystemEventManager::DestroyInstance();
        CInputDeviceManager::DestroyInstance();
        uiLocalization::DestroyInstance();
        UIGameFlow::Install(UIGameFlow::Table());
        uiHintBarLink::Install(uiHintBarLink::Table());
        // Listeners of the location manager that a failed test left behind.
        for (CLocationManagerListener* listener :
             std::vector<CLocationManagerListener*>(CGameManagerListenerHub::KeptLocationListeners()))
            CGameManagerListenerHub::RemoveLocationListener(listener);
    }

    /// Delivers everything posted.
    void Pump()
    {
        events->PumpAll();
    }
    /// One game tick of every update unit (the interface controller, the game task manager), then a pump.
    void Tick(float dt = 1.0f / 30.0f)
    {
        CUpdateManager::Instance()->UpdateAll(dt);
        Pump();
    }
    /// Makes the interface manager (and with it the controller, the guard and the cursor dispatcher). The panels
    /// it makes go at once: each test registers the panels it needs.
    uiManager* Interfaces()
    {
        const bool made = uiManager::InstancePointer() != nullptr;
        uiManager* interfaces = uiManager::Instance();
        if (!made)
            interfaces->DestroyInterfaces();
        return interfaces;
    }
    /// Registers a recording panel under `id`.
    TestPanel* AddPanel(const char* id, Log* log = nullptr)
    {
        auto* panel = new TestPanel(log);
        EXPECT_TRUE(Interfaces()->RegisterInterface(Name(id), panel));
        return panel;
    }
    /// Tells the location listeners what the location manager tells them when `location` is about to be activated.
    static void ActivatingLocation(const char* location)
    {
        FlowDouble::Get().current = Name(location);
        const Name name(location);
        for (CLocationManagerListener* listener : CGameManagerListenerHub::KeptLocationListeners())
            listener->OnLocationActivating(name);
    }
    static void DeactivatedLocation(const char* location)
    {
        const Name name(location);
        for (CLocationManagerListener* listener : CGameManagerListenerHub::KeptLocationListeners())
            listener->OnLocationDeactivated(name);
    }
    /// Dispatches a key event as SDL delivers it and answers whether something marked it handled.
    bool Key(int key, bool pressed)
    {
        SystemEvent event;
        event.type = SystemEventType::Key;
        event.w0 = key;
        event.w1 = pressed ? 1 : 0;
        events->Dispatch(event);
        return event.IsHandled();
    }
    bool Mouse(int32_t type, int x, int y, int button = 1, bool pressed = true)
    {
        SystemEvent event;
        event.type = type;
        event.w0 = x;
        event.w1 = y;
        event.w2 = button;
        event.w3 = pressed ? 1 : 0;
        events->Dispatch(event);
        return event.IsHandled();
    }

    CSystemEventManager* events = nullptr;
    CSystemEventPump pump;
    xguiManager* toolkit = nullptr;
    Log hooks; // the recording panels' hooks; outlives the panels, which go in TearDown
};

} // namespace UiTest
