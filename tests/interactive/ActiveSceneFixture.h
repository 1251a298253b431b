#pragma once

// The scene-object types of the extended library over the real component system: every component class
// registered, the active-object controller fed synthetic mouse events through the system event manager, the scene
// manager with the handlers of both scene libraries, the scene event dispatcher, and a Lua state whose recording
// functions write what they receive into the global table `calls`. Textures keep their pixels (the Direct3D 9
// device over the recording driver), so sprite masks can be generated and drawn quads read back.
#include "components/CActiveObjectControllerComponent.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "core/CCustomEvent.h"
#include "core/CSystemEventManager.h"
#include "core/Log.h"
#include "devices/CInputDeviceManager.h"
#include "gui/CCursorDispatcher.h"
#include "gui/CHand.h"
#include "interactive/CInventoryListenerList.h"
#include "interactive/ExtendedSceneObjects.h"
#include "render/CHitBody.h"
#include "render/CRenderManager.h"
#include "render/hgexPrimitives.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/SceneDocument.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaRuntime.h"
#include "tests/components/RenderFixture.h"
#include "tests/gui/GuiFixture.h"
#include "tests/render/PixelFixture.h"
#include "tests/scene/SceneFixture.h"

#include <lua.hpp>
#include <tinyxml.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace ActiveSceneTest
{

using Log = std::vector<std::string>;

class ActiveSceneFixture : public PixelFixture
{
  public:
    /// Appends a line to `calls` from C++, so that engine-side observers interleave with the script functions.
    void Note(const std::string& line)
    {
        lua_getglobal(m_state, "calls");
        lua_pushstring(m_state, line.c_str());
        lua_rawseti(m_state, -2, static_cast<int>(lua_rawlen(m_state, -2)) + 1);
        lua_pop(m_state, 1);
    }

  protected:
    void SetUp() override
    {
        PixelFixture::SetUp();
        RenderTest::RegisterAllComponents();
        CSceneManager::Instance();
        ASSERT_TRUE(RegisterExtendedSceneObjects());
        CSceneEventDispatcher::Instance();
        events = CSystemEventManager::Instance();
        mouse = new GuiTesting::FakeMouse();
        mouse->current.x = mouse->current.y = -500; // nothing hovered at first
        CInputDeviceManager::Instance()->RegisterDevice(mouse);
        m_state = CLuaScriptSystem::Instance()->GetState();
        ASSERT_NE(m_state, nullptr);
        ASSERT_EQ(Run("calls = {}\n"
                      "function note(tag) return function(...)\n"
                      "  local t = {tag} for i = 1, select('#', ...) do t[#t + 1] = tostring((select(i, ...))) end\n"
                      "  calls[#calls + 1] = table.concat(t, ' ') end end\n"),
                  "");
    }
    void TearDown() override
    {
        m_controller.reset();
        CSceneEventDispatcher::DestroyInstance();
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
        UnregisterExtendedSceneObjects();
        CLuaScriptSystem::DestroyInstance();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        hgexPrimitives::CPrimitiveManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        CCursorDispatcher::DestroyInstance();
        CHand::DestroyInstance();
        CInputDeviceManager::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        CSystemEventManager::DestroyInstance();
        CInventoryListenerList::DestroyInstance();
        PixelFixture::TearDown();
    }

    /// The active-object controller (enabled at once), made on first use.
    CActiveObjectControllerComponent& Controller()
    {
        if (!m_controller)
        {
            const CComponentPtr made = CComponentFactory::Instance()->CreateNamed(
                CActiveObjectControllerComponent::StaticType().GetFull(), Name("controller"));
            m_controller = dynamic_cast<CActiveObjectControllerComponent*>(made.get());
        }
        return *m_controller;
    }

    /// A component tick: the controller takes in the active objects registered meanwhile.
    static void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            CGlobalComponentManager::Instance()->Update(1.0f / 30.0f, 0);
    }

    void Move(int32_t x, int32_t y)
    {
        mouse->current.x = x;
        mouse->current.y = y;
        SystemEvent event;
        event.type = SystemEventType::MouseMove;
        event.w0 = x, event.w1 = y;
        events->Dispatch(event);
    }
    void Button(int32_t x, int32_t y, int32_t button, bool pressed)
    {
        mouse->current.x = x;
        mouse->current.y = y;
        SystemEvent event;
        event.type = SystemEventType::MouseButton;
        event.w0 = x, event.w1 = y, event.w2 = button, event.w3 = pressed ? 1 : 0;
        events->Dispatch(event);
    }
    /// Press and release of `button` at (x, y).
    void Click(int32_t x, int32_t y, int32_t button = 1)
    {
        Button(x, y, button, true);
        Button(x, y, button, false);
    }

    /// Runs a chunk; the error text, or "" when it ran.
    std::string Run(const std::string& code)
    {
        LuaBinding::CallScope scope;
        if (luaL_loadbuffer(m_state, code.data(), code.size(), "=test") != LUA_OK ||
            lua_pcall(m_state, 0, 0, 0) != LUA_OK)
        {
            std::string error = lua_tostring(m_state, -1);
            lua_pop(m_state, 1);
            return error;
        }
        return "";
    }
    /// What the recording functions received ("tag arg arg ..."), then forgets it.
    Log Calls()
    {
        Log calls;
        lua_getglobal(m_state, "calls");
        const int count = static_cast<int>(lua_rawlen(m_state, -1));
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(m_state, -1, i);
            calls.push_back(lua_tostring(m_state, -1));
            lua_pop(m_state, 1);
        }
        lua_pop(m_state, 1);
        Run("calls = {}");
        return calls;
    }
    /// The error lines logged on `channel` since the last look.
    Log Errors(const char* channel = "script")
    {
        Log lines;
        for (const auto& entry : log.Entries())
            if (entry.channel == channel && entry.level == LOG_ERROR)
                lines.push_back(entry.text);
        log.Clear();
        return lines;
    }

    /// Loads one "sceneObject" element (registered with the scene); null when it does not load.
    template <class T = CSceneObject> static T* Load(const std::string& xml)
    {
        const auto document = SceneTest::ParseXml(xml);
        CSceneObject* object = nullptr;
        if (!LoadSceneObject(document->RootElement(), object))
            return nullptr;
        return dynamic_cast<T*>(object);
    }
    /// The object saved as a "sceneObject" element, printed.
    static std::string Save(CSceneObject* object)
    {
        TiXmlElement element("sceneObject");
        EXPECT_TRUE(SaveSceneObject(object, &element));
        return SceneTest::PrintXml(element);
    }
    /// The "param" children (and other child elements) of the saved element: "name=value", "name{...}" for a
    /// param with children, "<tag>" for another element.
    static Log SavedParams(CSceneObject* object)
    {
        TiXmlElement element("sceneObject");
        EXPECT_TRUE(SaveSceneObject(object, &element));
        Log params;
        for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        {
            const char* name = child->Attribute("name");
            const char* value = child->Attribute("value");
            if (child->ValueStr() != "param")
                params.push_back("<" + child->ValueStr() + ">");
            else if (child->FirstChildElement())
                params.push_back(std::string(name ? name : "") + "{...}");
            else
                params.push_back(std::string(name ? name : "") + "=" + (value ? value : ""));
        }
        return params;
    }
    static CSceneObjectManager& Registry()
    {
        return *CSceneManager::Instance()->GetObjectManager();
    }
    /// The vertices drawn by one frame of the render manager.
    std::vector<Graphics::Vertex> DrawFrame()
    {
        auto& recorder = static_cast<GL::GLRecordingDriver&>(device->Driver());
        recorder.ClearLog();
        CRenderManager::Instance()->Render();
        std::vector<Graphics::Vertex> vertices;
        for (const GL::GLRecordingDriver::Draw& draw : recorder.Draws())
        {
            const size_t count = draw.vertices.size() / sizeof(Graphics::Vertex);
            const size_t first = vertices.size();
            vertices.resize(first + count);
            std::memcpy(vertices.data() + first, draw.vertices.data(), count * sizeof(Graphics::Vertex));
        }
        return vertices;
    }
    /// Registers an object made in code with the scene (the registry owns it then).
    template <class T> static T* Add(T* object, const char* name = nullptr)
    {
        if (name)
            object->SetName(Name(name));
        Registry().AddObject(object);
        return object;
    }

    CSystemEventManager* events = nullptr;
    GuiTesting::FakeMouse* mouse = nullptr; // owned by the device registry

  private:
    lua_State* m_state = nullptr;
    boost::intrusive_ptr<CActiveObjectControllerComponent> m_controller;
};

// A scene event listener that notes the pointer events of active objects into the fixture's `calls`
// ("listener activate door 15 25 1").
class PointerEventNotes : public CSceneEventDispatcherListener
{
  public:
    explicit PointerEventNotes(ActiveSceneFixture& fixture, std::string label = "listener")
        : m_fixture(fixture), m_label(std::move(label))
    {
    }
    ~PointerEventNotes() override
    {
        if (CSceneEventDispatcher* dispatcher = CSceneEventDispatcher::InstancePointer())
            dispatcher->RemoveListener(this);
    }
    void OnObjectEnter(CSceneObject* object, int32_t x, int32_t y) override
    {
        Write("enter", object, {x, y});
    }
    void OnObjectLeave(CSceneObject* object, int32_t x, int32_t y) override
    {
        Write("leave", object, {x, y});
    }
    void OnObjectActivate(CSceneObject* object, int32_t x, int32_t y, int32_t button) override
    {
        Write("activate", object, {x, y, button});
        if (onActivate)
            onActivate();
    }
    std::function<void()> onActivate;

  private:
    void Write(const char* what, CSceneObject* object, std::initializer_list<int32_t> numbers)
    {
        std::string line = m_label + " " + what + " " + (object ? object->GetName().str() : std::string("?"));
        for (int32_t n : numbers)
            line += " " + std::to_string(n);
        m_fixture.Note(line);
    }

    ActiveSceneFixture& m_fixture;
    std::string m_label;
};

// A hit body that counts its own destruction.
class CountedBody : public CHitBody
{
  public:
    explicit CountedBody(int& destroyed) : m_destroyed(destroyed)
    {
    }
    ~CountedBody() override
    {
        ++m_destroyed;
    }

  private:
    int& m_destroyed;
};

/// "<param name=... value=.../>".
inline std::string P(const char* name, const std::string& value)
{
    return std::string("<param name=\"") + name + "\" value=\"" + value + "\"/>";
}

/// A "sceneObject" element of `type` named `name` with `params`.
inline std::string Object(const char* type, const char* name, const std::string& params)
{
    return std::string("<sceneObject type=\"") + type + "\" name=\"" + name + "\">" + params + "</sceneObject>";
}

/// A rectangle hit body covering (x0, y0)-(x1, y1) around the object's origin.
inline std::string RectHitBody(float x0, float y0, float x1, float y1)
{
    const auto f = [](float v) { return std::to_string(v); };
    return "<param name=\"hitbody\" type=\"params\">"
           "<param name=\"transform\" type=\"transform\" value=\"" +
           f((x0 + x1) / 2) + " " + f((y0 + y1) / 2) +
           " 0\"/>"
           "<param name=\"proxy\" type=\"params\"><param name=\"shape\" type=\"name\" value=\"rect\"/>"
           "<param name=\"extents\" type=\"float2\" value=\"" +
           f(x1 - x0) + " " + f(y1 - y0) + "\"/></param></param>";
}

} // namespace ActiveSceneTest
