#include "bindings/ScriptTaskLink.h"

#include "script/CScriptSystem.h"
#include "tasks/CGameTask.h"
#include "tasks/CGameTaskManager.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace
{

// Every link alive, in order of creation. Never destroyed: tasks may outlive static destruction at exit.
std::vector<ScriptTaskLink*>& Links()
{
    static auto* links = new std::vector<ScriptTaskLink*>();
    return *links;
}

class ClosingListener : public CScriptSystemListener
{
  public:
    void OnScriptStateClosing(CScriptSystem&, lua_State*) override
    {
        ScriptTaskLink::OnStateClosing();
    }
};

// Lives for the whole process: a script system destroyed at exit may still tell it.
ClosingListener& Listener()
{
    static ClosingListener* listener = new ClosingListener();
    return *listener;
}

// The call scope held over a tick of the game task manager.
std::optional<LuaBinding::CallScope>& TickScope()
{
    static std::optional<LuaBinding::CallScope> scope;
    return scope;
}

int s_tickDepth = 0;

void BeforeTick()
{
    if (s_tickDepth++ == 0)
        TickScope().emplace();
}

/// Closing the scope runs a reset asked for during the tick.
void AfterTick()
{
    if (s_tickDepth > 0 && --s_tickDepth == 0)
        TickScope().reset();
}

} // namespace

ScriptTaskLink::ScriptTaskLink(luabind::wrap_base& self, const CGameTask& task)
    : m_self(self), m_alive(task.GetLivenessFlag())
{
    Links().push_back(this);
    WatchScriptSystem();
}

ScriptTaskLink::~ScriptTaskLink()
{
    std::vector<ScriptTaskLink*>& links = Links();
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

bool ScriptTaskLink::AskFinished()
{
    if (IsEnded())
        return true;
    bool finished = false;
    const LivenessFlagPtr alive = m_alive;
    const bool answered = LuaBinding::CallMethodFor(finished, m_self, "IsFinished");
    if (!alive->IsAlive() || !Settle(answered))
        return true;
    return finished;
}

bool ScriptTaskLink::IsDetachedTask(const CGameTask* task)
{
    const auto* self = dynamic_cast<const luabind::wrap_base*>(task);
    if (!self)
        return false;
    for (const ScriptTaskLink* link : Links())
        if (&link->m_self == self)
            return link->m_detached;
    return false;
}

void ScriptTaskLink::WatchScriptSystem()
{
    if (CScriptSystem* system = CScriptSystem::InstancePointer())
        system->AddListener(&Listener());
}

void ScriptTaskLink::OnStateClosing()
{
    if (CGameTaskManager* manager = CGameTaskManager::InstancePointer())
        manager->UnregisterScriptTasks();
    // Detaching runs no script, but a link may go while another drops its references: work on a copy.
    const std::vector<ScriptTaskLink*> links = Links();
    for (ScriptTaskLink* link : links)
        if (std::find(Links().begin(), Links().end(), link) != Links().end())
            link->Detach();
}

void ScriptTaskLink::Detach()
{
    if (m_detached)
        return;
    m_detached = true;
    luabind::wrapped_self_t& self = luabind::detail::wrap_access::ref(m_self);
    // Both are released at the end of this block, while the state is still open. (handle::reset would leave the
    // handle half cleared: it keeps the state pointer.)
    luabind::handle strong;
    strong.swap(self.m_strong_ref);
    luabind::weak_ref weak;
    weak.swap(self);
}

void ScriptTaskLink::HoldResetsOverTicks()
{
    CGameTaskManager::SetTickHooks(&BeforeTick, &AfterTick);
}
