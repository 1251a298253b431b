#pragma once

// Locations over the real engine pieces they drive: a temporary data folder mounted in the virtual file system, the
// file, document and library resource types loaded on the loader threads, the scene manager with a small scene
// object type of its own, the script system, the game task manager, the update manager and the event pump. The
// test's listener joins the location manager through the listener hub, as every game listener does.

#include "core/CCustomEvent.h"
#include "core/CPerfSystem.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/CUpdateManager.h"
#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "game/locations/CLocation.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationLoadingController.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/LocationPersistenceContext.h"
#include "game/locations/LocationSwitchEvents.h"
#include "resources/DataSource.h"
#include "resources/Entity.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/MountPoint.h"
#include "resources/ResourceManager.h"
#include "scene/CDefaultSceneObjectHandler.h"
#include "scene/CGameManagerListenerHub.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "script/CLuaScriptSystem.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <tinyxml.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace LocationTest
{

using Log = std::vector<std::string>;

// A scene object that carries one number, and counts its deletions.
class Marker : public CSceneObject
{
  public:
    static Name TypeKey()
    {
        static const Name s_key("test/marker");
        return s_key;
    }
    explicit Marker(int* deletions = nullptr) : CSceneObject(TypeKey()), m_deletions(deletions)
    {
    }
    ~Marker() override
    {
        if (m_deletions)
            ++*m_deletions;
    }
    float weight = 0.0f;

  private:
    int* m_deletions;
};

class MarkerHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name) override
    {
        return std::make_unique<Marker>();
    }
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override
    {
        ReadParamFloat(Name("weight"), element, static_cast<Marker*>(object)->weight);
        return true;
    }
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override
    {
        return WriteParamFloat(XmlObtainParamElement(element, Name("weight")), "value",
                               static_cast<Marker*>(object)->weight);
    }
};

// Notes every notification ("activating hall"); hands out file contexts when given files.
class RecordingListener : public CLocationManagerListener
{
  public:
    void OnSceneReset() override
    {
        calls.push_back("reset");
    }
    void OnLocationActivated(const Name& name) override
    {
        Note("activated", name);
    }
    void OnLocationLeaving(const Name& name) override
    {
        Note("leaving", name);
    }
    void OnLocationSaving(const Name& name) override
    {
        Note("saving", name);
    }
    void OnLocationRestored(const Name& name) override
    {
        Note("restored", name);
    }
    void OnLocationActivating(const Name& name) override
    {
        Note("activating", name);
    }
    void OnLocationActivationDone(const Name& name) override
    {
        Note("done", name);
    }
    void OnLocationDeactivating(const Name& name) override
    {
        Note("deactivating", name);
    }
    void OnLocationDeactivated(const Name& name) override
    {
        Note("deactivated", name);
    }
    void GetLocationSaveFile(LocationPersistenceContext& context) override
    {
        Note("save-file", context.GetLocation());
        Fill(context, saveFiles);
    }
    void GetLocationLoadFile(LocationPersistenceContext& context) override
    {
        Note("load-file", context.GetLocation());
        Fill(context, loadFiles);
    }

    /// The notes since the last look.
    Log Take()
    {
        Log taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> saveFiles;
    std::vector<std::string> loadFiles;
    Log calls;

  private:
    void Note(const char* what, Name name)
    {
        calls.push_back(std::string(what) + " " + name.str());
    }
    static void Fill(LocationPersistenceContext& context, const std::vector<std::string>& files)
    {
        if (context.IsValid() || files.empty())
            return;
        context.SetKind(LocationPersistenceContext::File);
        for (const std::string& file : files)
            context.AddFile(file);
    }
};

// The game flow's host of the listener hub, reduced to the location manager.
class LocationHost : public CGameManagerListenerHub::Host
{
  public:
    bool AddLocationListener(CLocationManagerListener* listener) override
    {
        return CLocationManager::Instance()->AddListener(listener);
    }
    bool RemoveLocationListener(CLocationManagerListener* listener) override
    {
        return CLocationManager::Instance()->RemoveListener(listener);
    }
    bool AddEffectListener(CEffectManagerListener*) override
    {
        return false;
    }
    bool RemoveEffectListener(CEffectManagerListener*) override
    {
        return false;
    }
};

/// What one location's folder holds.
struct LocationFiles
{
    /// The stock scene's markers: name and weight.
    std::vector<std::pair<std::string, float>> markers{{"a", 1.0f}, {"b", 2.0f}};
    /// The script's text; it counts its runs in `runs_<location>`.
    std::string script;
    /// The "definition" element's params; empty for the script and the stock scene.
    std::string definitionParams;
    /// Whether the library has a "definition" element at all.
    bool hasDefinition = true;
};

/// "<param .../>" of a typed value.
inline std::string Param(const std::string& name, const std::string& type, const std::string& value)
{
    return "<param name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

class LocationFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        DataSource::DestroyInstance();
        PrepareData();
        CSystemEventManager::Instance()->AddPump(&m_pump);
        CCommonCustomEventSource::Instance();
        CSceneManager::Instance();
        CSceneObjectHandlerManager::Instance()->RegisterHandler(Marker::TypeKey(), new MarkerHandler());
        CGameTaskManager::Instance();
        m_lua = CLuaScriptSystem::Instance()->GetState();
        CPerfSystem::Instance()->Reset();
        CLocationManager::Instance();
        CGameManagerListenerHub::SetHost(&m_host);
        CGameManagerListenerHub::AddLocationListener(&listener);
    }
    void TearDown() override
    {
        CGameManagerListenerHub::RemoveLocationListener(&listener);
        CGameManagerListenerHub::SetHost(nullptr);
        CLocationManager::DestroyInstance();
        CGameTaskManager::DestroyInstance();
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
        CLuaScriptSystem::DestroyInstance();
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        Resources::UnregisterHandlers();
        ReleaseData();
        DataSource::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        CSystemEventManager::Instance()->RemovePump(&m_pump);
        CSystemEventManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
    }

    /// The data the locations come from and the types that read it: the temporary folder, and the file,
    /// document and library resource types.
    virtual void PrepareData()
    {
        DataSource::Instance()->Mount(m_folder.Path());
        Resources::InitTypeTable();
        Resources::RegisterHandler(new Resources::RawHandler());
        Resources::RegisterHandler(new Resources::DocumentHandler());
        Resources::RegisterHandler(new Resources::LibraryHandler());
    }
    /// Undoes what PrepareData did beyond the resource types, once everything else is gone.
    virtual void ReleaseData()
    {
    }

    // Content.

    /// Writes a file below the data folder.
    void Write(const std::string& relative, const std::string& text)
    {
        ASSERT_TRUE(TestSupport::WriteFile(m_folder / relative, text)) << relative;
    }
    /// The folder "locations/<name>" with the library "<name>.xml": the stock scene "<name>-scene" and the script
    /// "<name>-script", named by the definition.
    void WriteLocation(const std::string& name, const LocationFiles& files = LocationFiles())
    {
        const std::string folder = "locations/" + name + "/";
        std::string scene = "<scene>";
        for (const auto& marker : files.markers)
            scene += MarkerElement(marker.first, marker.second);
        scene += "</scene>";
        Write(folder + name + "-scene.xml", scene);
        Write(folder + name + ".lua",
              files.script.empty() ? "runs_" + name + " = (runs_" + name + " or 0) + 1" : files.script);
        std::string library = "<library>" + Resource("document", name + "-scene", name + "-scene.xml") +
                              Resource("resource", name + "-script", name + ".lua");
        if (files.hasDefinition)
        {
            library += "<definition>";
            library += files.definitionParams.empty()
                           ? Param("script", "resource", name + "-script") + Param("scene", "resource", name + "-scene")
                           : files.definitionParams;
            library += "</definition>";
        }
        library += "</library>";
        Write(folder + name + ".xml", library);
    }
    static std::string Resource(const char* type, const std::string& name, const std::string& file)
    {
        return std::string("<resource type=\"") + type + "\" name=\"" + name + "\"><param name=\"filename\" value=\"" +
               file + "\"/></resource>";
    }
    static std::string MarkerElement(const std::string& name, float weight)
    {
        return "<sceneObject type=\"test/marker\" name=\"" + name + "\">" +
               Param("weight", "float", std::to_string(weight)) + "</sceneObject>";
    }
    /// A "location" element for "locations/<name>" and "<name>.xml" with the given params (typed "param" elements).
    static std::string Description(const std::string& name, const std::string& params = "")
    {
        return "<location name=\"" + name + "\"><param name=\"path\" value=\"locations/" + name +
               "\"/><param name=\"definition\" value=\"" + name + ".xml\"/>" +
               (params.empty() ? "" : "<param name=\"params\" type=\"params\">" + params + "</param>") + "</location>";
    }
    /// Sets the manager up from `<locations>` holding the descriptions.
    void Describe(const std::string& descriptions)
    {
        TiXmlDocument document;
        document.Parse(("<locations>" + descriptions + "</locations>").c_str());
        ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
    }

    // Running.

    /// One frame of what the game runs: the loader service, the library manager, the update units, the events.
    void Frame()
    {
        Resources::Loader::Instance()->Update();
        Resources::Library::Manager::Instance()->Update();
        CUpdateManager::Instance()->UpdateAll(1.0f / 30.0f);
        CSystemEventManager::Instance()->PumpAll();
        AfterPump();
    }
    /// What the main loop does after the events were pumped (a fixture that plays the loop's quit puts it here).
    virtual void AfterPump()
    {
    }
    /// Frames until `done` holds (a test failure after five seconds).
    void FramesUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 5000; ++frame)
        {
            if (done())
                return;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "never done";
    }
    /// What the location phases do with a switch under way: wait until its target is no longer pending, make it
    /// current (null when it did not load), end the switch.
    void FinishSwitch()
    {
        CLocationSwitchController* switches = CLocationSwitchController::Instance();
        ASSERT_TRUE(switches->IsSwitching());
        FramesUntil([&] { return !switches->IsTargetLocationPending(); });
        PostSetCurrentLocationEvent(switches->IsTargetLocationLoaded() ? switches->GetTarget() : CLocationPtr());
        Frame();
        switches->EndSwitch();
        Frame();
    }
    /// Asks for the location through event 25:0 and finishes the switch.
    void SwitchTo(const std::string& name)
    {
        PostActivateLocationEvent(Name(name));
        Frame();
        FinishSwitch();
    }
    /// As SwitchTo, where the location may refuse the player: false when no switch began.
    bool TrySwitchTo(const std::string& name)
    {
        PostActivateLocationEvent(Name(name));
        Frame();
        if (!CLocationSwitchController::Instance()->IsSwitching())
            return false;
        FinishSwitch();
        return true;
    }
    /// Loads a location's library through the loading controller, without a switch (and takes it off the loaded
    /// list again, as the end of a switch does).
    CLocationPtr Load(const std::string& name)
    {
        CLocationPtr location = CLocationManager::Instance()->GetLocation(Name(name));
        EXPECT_NE(location, nullptr) << name;
        if (!location)
            return location;
        CLocationLoadingController* loading = CLocationLoadingController::Instance();
        loading->RequestLoad(location);
        FramesUntil([&] { return !loading->IsPending(location); });
        loading->ForgetLoaded(location);
        return location;
    }

    // Looking.

    static CSceneObjectManager& Registry()
    {
        return *CSceneManager::Instance()->GetObjectManager();
    }
    /// "name=weight" of every registered marker, in registration order.
    static Log Scene()
    {
        Log scene;
        for (CSceneObject* object : Registry().GetObjects())
            if (auto* marker = dynamic_cast<Marker*>(object))
                scene.push_back(marker->GetName().str() + "=" + std::to_string(static_cast<int>(marker->weight)));
        return scene;
    }
    CLocationPtr Current() const
    {
        return CLocationController::Instance()->GetCurrentLocation();
    }
    /// A global number of the script state; -1 when it is not a number.
    int Global(const char* name)
    {
        lua_getglobal(m_lua, name);
        const int value = lua_isnumber(m_lua, -1) ? static_cast<int>(lua_tointeger(m_lua, -1)) : -1;
        lua_pop(m_lua, 1);
        return value;
    }
    /// The texts logged on `channel` at `level` since the last look at that channel.
    Log Logged(const std::string& channel, int level)
    {
        Log lines;
        for (const auto& entry : log.Entries())
            if (entry.channel == channel && entry.level == level)
                lines.push_back(entry.text);
        return lines;
    }
    static bool Exists(Resources::ResourceId id)
    {
        return id != Resources::kNoResource && Resources::Find(id) != nullptr;
    }
    /// Whether a mount point's folder ends with `suffix`.
    static bool IsMounted(const std::string& suffix)
    {
        for (const auto& mount : DataSource::Instance()->MountPoints())
        {
            const std::string path = mount->ContainerPath() + "/" + mount->InnerPath();
            if (path.find(suffix) != std::string::npos)
                return true;
        }
        return false;
    }

    TestSupport::LogCapture log;
    TestSupport::TempFolder m_folder;
    RecordingListener listener;

  private:
    CSystemEventPump m_pump;
    LocationHost m_host;
    lua_State* m_lua = nullptr;
};

} // namespace LocationTest
