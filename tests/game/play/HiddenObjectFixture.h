#pragma once

// Hidden-object play over the real component system: the engine's components with the game's hidden-object
// component, items made by the item factory from test prototypes, the event pump, locations described in a small
// definition, and recorders of the category-22 events and of the scene events.
#include "HiddenObjectAggregate.h"
#include "ItemFixture.h"

#include "components/ActiveObjectComponents.h"
#include "components/CActiveObjectCallbackComponent.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/CItemComponent.h"
#include "components/CRenderItemComponent.h"
#include "components/ComponentRegistration.h"
#include "components/ComponentTypeTable.h"
#include "components/EntityComponents.h"
#include "components/ObjectComponents.h"
#include "components/RenderComponents.h"
#include "core/CCustomEvent.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/Random.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"
#include "game/hiddenobjects/CHiddenObjectController.h"
#include "game/hiddenobjects/CHiddenObjectGameContext.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/locations/CLocationManager.h"
#include "render/CRenderManager.h"
#include "scene/CSceneEventDispatcher.h"
#include "tests/components/ComponentTestSupport.h"

#include <string>
#include <vector>

namespace HiddenObjectTest
{

using Log = std::vector<std::string>;

/// Writes each category-22 event as "22:<id>", a removal with the old status ("22:1/6").
class EventRecorder : public CSystemEventListener
{
  public:
    EventRecorder() : CSystemEventListener(100)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        if (event.type != HiddenObjectEvents::kCategory)
            return;
        std::string line = "22:" + std::to_string(event.w0);
        if (event.w0 == 1 && event.w2)
            line += "/" + std::to_string(*reinterpret_cast<const int32_t*>(event.w2));
        log.push_back(line);
    }
    Log Take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }
    Log log;
};

/// Writes the hidden-object scene events: "collect <path>", "click <path> x y b", "complete <location>".
class SceneEvents : public CSceneEventDispatcherListener
{
  public:
    void OnLocationHiddenComplete(const Name& location) override
    {
        log.push_back("complete " + location.str());
    }
    void OnHiddenCollect(const Name& path) override
    {
        log.push_back("collect " + path.str());
    }
    void OnHiddenClickActive(const Name& path, int32_t x, int32_t y, int32_t button) override
    {
        log.push_back("click " + path.str() + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                      std::to_string(button));
    }
    Log log;
};

/// A "location" element with the given "params" children.
inline std::string Location(const char* name, const std::string& params)
{
    return std::string("<location name=\"") + name + "\"><param name=\"path\" value=\"locations/" + name +
           "/\"/><param name=\"definition\" value=\"def.xml\"/><param name=\"params\" type=\"params\">" + params +
           "</param></location>";
}

class HiddenObjectFixture : public ItemTest::ItemFixture
{
  protected:
    void SetUp() override
    {
        Random::Seed(7);
        CSystemEventManager::Instance()->AddPump(&m_pump);
        CCommonCustomEventSource::Instance();
        ComponentTypeTable::ClearCreators();
        ASSERT_TRUE(RegisterEntityComponents() && RegisterActiveObjectComponents() && RegisterRenderComponents() &&
                    RegisterObjectComponents() && RegisterComponentType<CHiddenObjectComponent>());
        CItemFactory::InstallAccessor();
        LoadTestItems();
        DescribeLocations(
            Location("study", ItemTest::P("mode", "name", "hiddenobject")) +
            Location("den", ItemTest::P("mode", "name", "hiddenobject") + ItemTest::P("groupstoselect", "int", "2")) +
            Location("hall", ""));
        CSceneEventDispatcher::Instance()->AddListener(&scene);
    }
    void TearDown() override
    {
        CSceneEventDispatcher::Instance()->RemoveListener(&scene);
        CHiddenObjectSupervisor::DestroyInstance();
        while (!m_roots.empty())
            m_roots.pop_back();
        Pump();
        events.Unregister();
        CSceneEventDispatcher::DestroyInstance();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        CRenderManager::DestroyInstance();
        CLocationManager::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        CSystemEventManager::Instance()->RemovePump(&m_pump);
        CSystemEventManager::DestroyInstance();
        ItemFixture::TearDown();
    }

    /// Items "coin", "key" (obligatory), "hook", "cup", "vase", "lamp", "quill" (obligatory), each shown as its
    /// name with a capital ("Coin"), with the variants "inventory" and "scene".
    static void LoadTestItems()
    {
        using namespace ItemTest;
        auto hidden = [](const char* id, const std::string& flags = "") {
            std::string label = id;
            label[0] = static_cast<char>(label[0] - 'a' + 'A');
            return Item(id, P("type", "name", "hiddenobject") + P("name", "name", id) +
                                P("displayname", "string", label.c_str()) +
                                Variants({Variant("inventory", "inv"), Variant("scene", "scene")}) + Flags(flags));
        };
        LoadItems("<items>" + hidden("coin") + hidden("key", True("obligatory")) + hidden("hook") + hidden("cup") +
                  hidden("vase") + hidden("lamp") + hidden("quill", True("obligatory")) + "</items>");
    }

    static void DescribeLocations(const std::string& locations)
    {
        TiXmlDocument document;
        const std::string text = "<locations>" + locations + "</locations>" + std::string(4, '\0');
        ParseDocumentText(document, text.c_str());
        ASSERT_FALSE(document.Error());
        CLocationManager::Instance()->Unlock();
        ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
    }

    /// A hidden-object aggregate "<name>" holding the item `item` with the variant `variant` (none for null).
    CComponentPtr Add(const std::string& name, const char* item, const char* variant = "scene")
    {
        const CComponentPtr root = MakeAggregate(name, item, variant);
        if (root)
            m_roots.push_back(root);
        return root;
    }

    /// The part of the aggregate with that leaf name.
    template <class T> static T* Part(const CComponentPtr& aggregate, const char* leaf)
    {
        for (const CComponentPtr& child : aggregate->GetChildren())
            if (child->GetLeafPath() == Name(leaf))
                return dynamic_cast<T*>(child.get());
        return nullptr;
    }
    static CHiddenObjectComponent* Hidden(const CComponentPtr& aggregate)
    {
        return Part<CHiddenObjectComponent>(aggregate, "item.hiddenobject");
    }
    /// A click with the left button at (x, y) as the clickable behaviour reports it.
    static void Click(const CComponentPtr& aggregate, int32_t x = 10, int32_t y = 20)
    {
        Part<CActiveObjectCallbackComponent>(aggregate, "callback")->MouseClick(x, y, 1);
    }

    static CHiddenObjectSupervisor& Supervisor()
    {
        return *CHiddenObjectSupervisor::Instance();
    }
    CHiddenObjectControllerPtr ControllerOf(const CComponentPtr& aggregate)
    {
        return Supervisor().GetManager().FindController(Hidden(aggregate));
    }
    static int32_t StatusOf(const CHiddenObjectControllerPtr& controller)
    {
        return controller ? controller->GetStatus() : -1;
    }

    void Pump()
    {
        CSystemEventManager::Instance()->PumpAll();
    }
    /// Enters the location as the location manager tells its listeners.
    static void Enter(const char* location)
    {
        Supervisor().OnLocationActivating(Name(location));
        Supervisor().OnLocationActivationDone(Name(location));
    }
    static void Leave(const char* location)
    {
        Supervisor().OnLocationDeactivating(Name(location));
        Supervisor().OnLocationDeactivated(Name(location));
    }
    /// Game ticks of 1/30 s: the component managers, then the update units.
    static void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            CGlobalComponentManager::Instance()->Update(1.0f / 30.0f, 0);
            CUpdateManager::Instance()->UpdateAll(1.0f / 30.0f);
        }
    }

    EventRecorder events;
    SceneEvents scene;
    std::vector<CComponentPtr> m_roots;

  private:
    CSystemEventPump m_pump;
};

} // namespace HiddenObjectTest
