#pragma once

#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"
#include "gui/xguiController.h"
#include "gui/xguiEventSource.h"
#include "gui/xguiMessages.h"
#include "gui/xguiWidget.h"
#include "gui/xguiWindowManager.h"
#include "gui/xguiWindowWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GuiTesting
{

using Log = std::vector<std::string>;

// Names widgets by id for readable message logs; widgets may be gone by the time their messages are read.
class Names
{
  public:
    void Add(int32_t id, const std::string& name)
    {
        m_names[id] = name;
    }
    std::string Of(int32_t id) const
    {
        auto it = m_names.find(id);
        return it == m_names.end() ? "#" + std::to_string(id) : it->second;
    }

  private:
    std::map<int32_t, std::string> m_names;
};

/// "4 to A", "27 from A", "19": a GUI message as the logs write it.
inline std::string Describe(const SystemEvent& event, const Names& names)
{
    std::string text = std::to_string(static_cast<int32_t>(event.w0));
    if (const xguiMessageHeader* header = GetGuiMessageHeader(event))
    {
        if (header->receiver)
            text += " to " + names.Of(header->receiver);
        if (header->sender)
            text += " from " + names.Of(header->sender);
    }
    return text;
}

// Sees every GUI message before the controller routes it, and every event that passes the controller.
class MessageLog : public CSystemEventListener
{
  public:
    MessageLog(const Names& names, int32_t order) : CSystemEventListener(order), m_names(names)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        if (event.type == kGuiMessageCategory)
        {
            messages.push_back(Describe(event, m_names));
            const int32_t id = static_cast<int32_t>(event.w0);
            if ((id == xguiMessageId::WindowShown || id == xguiMessageId::WindowHidden) && event.w2)
                windowInfos.push_back(*reinterpret_cast<const xguiWindowInfo*>(event.w2));
        }
        else
            rawTypes.push_back(event.type);
    }
    /// The messages seen so far, then forgets them.
    Log Take()
    {
        Log taken;
        taken.swap(messages);
        return taken;
    }

    Log messages;
    std::vector<int32_t> rawTypes;
    std::vector<xguiWindowInfo> windowInfos;

  private:
    const Names& m_names;
};

// A widget that records the messages delivered to it and its hooks, and answers as told.
class Probe : public xguiWidget
{
  public:
    bool HandleEvent(SystemEvent& event) override
    {
        const int32_t id = static_cast<int32_t>(event.w0);
        received.push_back(id);
        const xguiMessageHeader* header = GetGuiMessageHeader(event);
        if (header && header->receiver == GetId())
            direct.push_back(id);
        if (event.type == kGuiMessageCategory && event.w2 &&
            (id == xguiMessageId::Click || id == xguiMessageId::WidgetClick))
            clickButtons.push_back(reinterpret_cast<const MouseButtonInputEvent*>(event.w2)->button);
        auto it = answers.find(id);
        return it != answers.end() && it->second;
    }

    std::vector<int32_t> received; ///< every message delivered, broadcasts included
    std::vector<int32_t> direct;   ///< those addressed to this widget
    std::vector<int32_t> clickButtons;
    std::map<int32_t, bool> answers;
    std::vector<std::string> hooks;

  protected:
    void OnResize() override
    {
        hooks.push_back("resize");
    }
    void OnMouseEnter() override
    {
        hooks.push_back("enter");
    }
    void OnMouseLeave() override
    {
        hooks.push_back("leave");
    }
    void OnFocusGained() override
    {
        hooks.push_back("focus");
    }
    void OnFocusLost() override
    {
        hooks.push_back("blur");
    }
    void OnRender() override
    {
        if (renderLog)
            renderLog->push_back(GetName().str());
    }

  public:
    Log* renderLog = nullptr;
};

// A window that records what it receives and draws, and closes as told.
class ProbeWindow : public xguiWindowWidget
{
  public:
    bool HandleEvent(SystemEvent& event) override
    {
        received.push_back(static_cast<int32_t>(event.w0));
        return false;
    }

    bool allowClose = true;
    int32_t closeAction = CloseDestroy;
    std::vector<int32_t> received;
    Log* renderLog = nullptr;

  protected:
    bool CanClose(int32_t& action) override
    {
        action = closeAction;
        return allowClose;
    }
    void OnRender() override
    {
        if (renderLog)
            renderLog->push_back(GetName().str());
    }
};

/// A hit body whose rectangle covers (0, 0) to (width, height) of the widget it is given to.
inline std::unique_ptr<CHitBody> MakeRectBody(float width, float height)
{
    auto body = std::make_unique<CHitBody>();
    auto rect = std::make_unique<CHitBodyRectShape>();
    rect->SetSize(width, height);
    body->SetShape(std::move(rect));
    return body;
}

// A mouse device whose position the test sets.
class FakeMouse : public CMouseDevice
{
  public:
    void Poll() override
    {
    }
    void WarpMouse(int32_t x, int32_t y) override
    {
        current.x = x;
        current.y = y;
    }
    void ShowCursor(bool) override
    {
    }
};

// The toolkit's singletons over a fresh event manager, with a pump so that queued GUI messages can be delivered,
// and a message log in front of the controller.
class GuiTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_manager = CSystemEventManager::Instance();
        m_manager->AddPump(&m_pump);
        xguiEventSource::Instance();
        m_controller = xguiController::Instance();
        m_windows = xguiWindowManager::Instance();
        m_log = std::make_unique<MessageLog>(m_names, -1000);
        m_behind = std::make_unique<MessageLog>(m_names, 0);
    }

    void TearDown() override
    {
        xguiWindowManager::DestroyInstance();
        xguiController::DestroyInstance();
        xguiEventSource::DestroyInstance();
        m_log.reset();
        m_behind.reset();
        m_manager->RemovePump(&m_pump);
        CSystemEventManager::DestroyInstance();
        CInputDeviceManager::DestroyInstance();
    }

    /// Delivers everything queued.
    void Pump()
    {
        m_manager->PumpAll();
    }
    /// Pumps and answers the messages the log saw.
    Log Messages()
    {
        Pump();
        return m_log->Take();
    }

    /// A probe named `name` at (x, y) of `parent` (the root by default), size w x h, with a hit body over it.
    Probe* AddProbe(const std::string& name, float x, float y, float w, float h, xguiWidget* parent = nullptr)
    {
        auto* probe = new Probe;
        Label(probe, name);
        probe->SetSizeRaw(w, h);
        probe->SetHitBody(MakeRectBody(w, h));
        (parent ? parent : Root())->AddChild(probe);
        probe->SetPosition(x, y);
        probe->hooks.clear();
        return probe;
    }
    /// Gives the widget a name in the logs (and as its widget name).
    void Label(xguiWidget* widget, const std::string& name)
    {
        widget->SetName(::Name(name));
        m_names.Add(widget->GetId(), name);
    }
    xguiWidget* Root()
    {
        return m_controller->GetRootWidget();
    }

    /// Dispatches a raw event through the manager and answers whether something marked it handled.
    bool Dispatch(int32_t type, intptr_t w0 = 0, intptr_t w1 = 0, intptr_t w2 = 0, intptr_t w3 = 0)
    {
        SystemEvent event;
        event.type = type;
        event.w0 = w0;
        event.w1 = w1;
        event.w2 = w2;
        event.w3 = w3;
        m_manager->Dispatch(event);
        return event.IsHandled();
    }
    bool Move(int x, int y)
    {
        return Dispatch(SystemEventType::MouseMove, x, y);
    }
    bool Press(int x, int y, int button = 1)
    {
        return Dispatch(SystemEventType::MouseButton, x, y, button, 1);
    }
    bool Release(int x, int y, int button = 1)
    {
        return Dispatch(SystemEventType::MouseButton, x, y, button, 0);
    }
    bool Key(int key, bool pressed)
    {
        return Dispatch(SystemEventType::Key, key, pressed ? 1 : 0, 0);
    }

    CSystemEventManager* m_manager = nullptr;
    CSystemEventPump m_pump;
    xguiController* m_controller = nullptr;
    xguiWindowManager* m_windows = nullptr;
    Names m_names;
    std::unique_ptr<MessageLog> m_log;    // before the controller: every GUI message
    std::unique_ptr<MessageLog> m_behind; // behind it: what the GUI let pass
};

} // namespace GuiTesting
