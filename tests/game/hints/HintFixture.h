/*
 * Shared setup for the hint tests. String helpers build hint-def XML for prototypes. SetUp brings
 * up the event manager with a pump, then the hint system and the game task manager in the game's
 * order. EventTrace turns category-24 events into text lines, which tests read and empty through
 * Trace. Tick runs one update and then a pump, so events posted during an update are recorded
 * before the next. TearDown destroys the singletons, so each test starts from nothing.
 */
#pragma once

#include "core/CCustomEvent.h"
#include "core/CSettingsManager.h"
#include "core/CSystemEventListener.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/CUpdateManager.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintController.h"
#include "game/hints/CHintDispatcher.h"
#include "game/hints/CHintProtoStorage.h"
#include "game/hints/CHintSystem.h"
#include "game/hints/CHintView.h"
#include "game/hints/HintSystemEvents.h"
#include "resources/DocumentIO.h"
#include "scene/CDefaultSceneObjectHandler.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace HintTest
{

using Log = std::vector<std::string>;

/// One "param" element.
inline std::string P(const char* name, const char* type, const char* value)
{
    // Arguments are pasted in unescaped, so they must hold no quotes or markup characters.
    return std::string("<param name=\"") + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}
/// A nested "params" block.
inline std::string Block(const char* name, const std::string& inner)
{
    // The children of a "params" param become a nested map.
    return std::string("<param name=\"") + name + "\" type=\"params\">" + inner + "</param>";
}
/// A stage block of a controller.
inline std::string Stage(const char* stage, const char* type, const char* interval = nullptr)
{
    // For example, Stage("appear", "timed", "0.5") gives an "appear" block with type timed and
    // interval 0.5; with no interval, the param is left out.
    return Block(stage, P("type", "name", type) + (interval ? P("interval", "float", interval) : std::string()));
}
/// A "hint" element.
inline std::string Def(const char* id, const std::string& params, const char* base = nullptr)
{
    // The base attribute is written only when a base is given.
    return std::string("<hint id=\"") + id + "\"" + (base ? std::string(" base=\"") + base + "\"" : std::string()) +
           ">" + params + "</hint>";
}
/// The dispatch keys of a prototype of dispatcher `dispatcher` and the "default" spawner, with a controller of
/// an immediate appear, an endless display and an immediate disappear.
inline std::string Dispatch(const char* dispatcher)
{
    // The controller's appear and disappear stages are immediate and its display is endless, so a
    // hint stays current until it is finished, hidden or terminated.
    return P("dispatcher", "name", dispatcher) + P("spawner", "name", "default") +
           Block("controller",
                 Stage("appear", "immediate") + Stage("display", "infinite") + Stage("disappear", "immediate"));
}

/// Records the category-24 events as text: "id name" for the dispatcher events, "id d/p/n" for requests,
/// "id hintname" for hints starting and finishing, "1 name seconds" for cooldowns.
class EventTrace : public CSystemEventListener
{
  public:
    EventTrace() : CSystemEventListener(-1)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        // Events of other categories are ignored.
        if (event.type != HintEvents::kCategory)
            return;
        // w1 and w2 are pointers that are read only here, during handling, and turned into text at
        // once.
        const int32_t id = static_cast<int32_t>(event.w0);
        std::ostringstream text;
        text << id << " ";
        const void* header = reinterpret_cast<const void*>(event.w1);
        const void* payload = reinterpret_cast<const void*>(event.w2);
        switch (id)
        {
        case 5:
        case 6:
        case 7: {
            // Ids 5 to 7 carry a request, written as dispatcher/prototype/name.
            const auto* request = static_cast<const HintEvents::HintEvent*>(header);
            text << request->dispatcher.str() << "/" << request->prototype.str() << "/" << request->name.str();
            break;
        }
        case 8:
        case 9:
            // The header points at a CHintPtr, not at the hint itself.
            text << (*static_cast<const CHintPtr*>(header))->GetName().str();
            break;
        case 1:
            // For example, "1 d 0.001" is a cooldown of dispatcher d.
            text << static_cast<const Name*>(header)->str() << " " << *static_cast<const float*>(payload);
            break;
        default:
            text << static_cast<const Name*>(header)->str();
            break;
        }
        log.push_back(text.str());
    }
    /// The events so far whose ids start with one of `ids` (all when empty), all forgotten.
    Log Take(const std::vector<std::string>& ids = {})
    {
        Log taken;
        for (const std::string& entry : log)
        {
            bool wanted = ids.empty();
            for (const std::string& id : ids)
                wanted = wanted || entry.compare(0, id.size() + 1, id + " ") == 0;
            if (wanted)
                taken.push_back(entry);
        }
        // Every entry is forgotten, including those not returned.
        log.clear();
        return taken;
    }
    Log log;
};

class HintFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The pump is added before any singleton that posts events exists.
        CSystemEventManager::Instance()->AddPump(&m_pump);
        CCommonCustomEventSource::Instance();
        // In the game's order: the hint system updates before the task manager that runs the hints' stages.
        CHintSystem::Instance();
        CGameTaskManager::Instance();
        // The trace is made last, after the systems whose events it records.
        m_trace = std::make_unique<EventTrace>();
    }
    void TearDown() override
    {
        // The trace goes first, so nothing posted during teardown is recorded.
        m_trace.reset();
        CGameTaskManager::DestroyInstance();
        // A scene manager exists only when a test created one. Its objects are unregistered while
        // the hint system still exists, since proto unit objects take their prototypes out of
        // storage when they leave.
        if (CSceneManager* scenes = CSceneManager::InstancePointer())
            scenes->GetObjectManager()->UnregisterAll();
        CHintSystem::DestroyInstance();
        CSceneEventDispatcher::DestroyInstance();
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        // The pump is removed before the event manager that holds it is destroyed.
        CSystemEventManager::Instance()->RemovePump(&m_pump);
        CSystemEventManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
    }

    /// Adds the prototypes of a "hint-def" document holding `hints`.
    static void Define(const std::string& hints)
    {
        TiXmlDocument document;
        // The text is handed over as a C string, so parsing stops at the first trailing zero byte.
        const std::string text = "<hints>" + hints + "</hints>" + std::string(4, '\0');
        ParseDocumentText(document, text.c_str());
        // Being in a void helper, a failed ASSERT returns from Define only and lets the test go
        // on.
        ASSERT_FALSE(document.Error()) << text;
        Storage().LoadPrototypes(document.RootElement(), false);
    }
    static CHintProtoStorage& Storage()
    {
        return *CHintProtoStorage::Instance();
    }
    static CHintSystem& System()
    {
        return *CHintSystem::Instance();
    }
    static CHintDispatcherPtr AddDispatcher(const char* name)
    {
        CHintDispatcherPtr dispatcher(new CHintDispatcher(Name(name)));
        // EXPECT rather than ASSERT, because this helper returns a value. The dispatcher is
        // returned even when adding it failed.
        EXPECT_TRUE(System().AddDispatcher(dispatcher));
        return dispatcher;
    }
    static void Pump()
    {
        CSystemEventManager::Instance()->PumpAll();
    }
    /// Game ticks of `dt` seconds, each followed by a pump.
    static void Tick(float dt = 1.0f / 30.0f, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // Each update is followed by its own pump, so events keep the order of the ticks.
            CUpdateManager::Instance()->UpdateAll(dt);
            Pump();
        }
    }
    static void Show(const char* dispatcher, const char* prototype, const char* name = nullptr)
    {
        // The hint's name defaults to the prototype's.
        HintEvents::PostShowHintEvent(
            HintEvents::HintEvent{Name(dispatcher), Name(prototype), Name(name ? name : prototype)});
    }
    Log Trace(const std::vector<std::string>& ids = {})
    {
        return m_trace->Take(ids);
    }

    // Collects the log messages that tests check with Contains and Texts.
    TestSupport::LogCapture captured;

  private:
    CSystemEventPump m_pump;
    std::unique_ptr<EventTrace> m_trace;
};

} // namespace HintTest
