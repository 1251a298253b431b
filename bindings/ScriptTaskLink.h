#pragma once

// Binding-only header (pulls in luabind): include it from binding units.
#include "script/LuaBindingSupport.h"

class CGameTask;

// The link of a script-implemented task (a ScriptTask or ScriptTaskTrace wrapper) to its script object.
//
// Every forwarded call is a contained call: a script error, a method name that holds no function or a result of
// the wrong type is logged ("'%s' error: %s", level 4, "script") and ends the task, which from then on reports
// finished and calls no script except for its exit. The exit always runs its script (an error there is only
// logged) unless the link was detached.
//
// Before the script state closes (a reset, or the script system's destruction) the script-owned top-level tasks
// are stopped while the state is still open (their exits run; a reset asked for during a tick waits for its end,
// see HoldResetsOverTicks), and then every link still alive drops its references into the state: its task reports
// finished and never calls script again. A detached task must never
// be handed to scripts (luabind would push its script object from the closed state): see IsDetachedTask.
//
// A script call may destroy the task it was made for (its OnExit clearing the manager that is removing it): every
// call answers whether the task still lives, and the link touches nothing of it afterwards when it does not.
//
// A link belongs to a wrapper made by a script class's constructor (luabind connects the wrapper to its script
// object then). Main thread only.
class ScriptTaskLink
{
  public:
    /// Joins the links told of a closing state. `self` is the wrapper the link is part of, `task` the same object
    /// as a task.
    ScriptTaskLink(luabind::wrap_base& self, const CGameTask& task);
    ~ScriptTaskLink();
    ScriptTaskLink(const ScriptTaskLink&) = delete;
    ScriptTaskLink& operator=(const ScriptTaskLink&) = delete;

    /// Calls the script method `method` of the object (the object's own function, its class's or the bound
    /// default). False when the task has ended, the call failed (it ends the task then) or the call destroyed the
    /// task (the caller then touches nothing of it).
    template <class... A> bool Call(const char* method, const A&... args)
    {
        if (IsEnded())
            return false;
        const LivenessFlagPtr alive = m_alive; // the call may destroy the task, and this link with it
        const bool succeeded = LuaBinding::CallMethod(m_self, method, args...);
        return alive->IsAlive() && Settle(succeeded);
    }
    /// The script's IsFinished; true when the task has ended or the call failed, answered other than a boolean or
    /// destroyed the task.
    bool AskFinished();
    /// Calls an exit step: also after a failure (its own failure is only logged), never once detached. False when
    /// the call destroyed the task (the caller then touches nothing of it).
    template <class... A> bool CallOnExit(const char* method, const A&... args)
    {
        if (m_detached)
            return true;
        const LivenessFlagPtr alive = m_alive;
        LuaBinding::CallMethod(m_self, method, args...);
        return alive->IsAlive();
    }

    /// A call failed, or the state the script object lived in closed.
    bool IsEnded() const
    {
        return m_failed || m_detached;
    }
    bool IsDetached() const
    {
        return m_detached;
    }

    /// Whether `task` is a script-implemented task whose script object is gone with its closed state.
    static bool IsDetachedTask(const CGameTask* task);
    /// Makes sure the current script system tells the links of a closing state (the task modules call this when
    /// they register; adding twice does nothing).
    static void WatchScriptSystem();
    /// What the links do on a closing state (see the class comment); the state must still be open.
    static void OnStateClosing();
    /// Makes every tick of the game task manager count as one call into the script state: a reset asked for
    /// during a tick (a task's system.purge) waits until the manager is back at rest, where the script-owned tasks
    /// can be stopped at once, in the state they ran in. Installed once at start-up.
    static void HoldResetsOverTicks();

  private:
    bool Settle(bool succeeded)
    {
        if (!succeeded)
            m_failed = true;
        return succeeded;
    }
    /// Drops the wrapper's references into the state (weak and, once the engine took the task, strong).
    void Detach();

    luabind::wrap_base& m_self; // the wrapper this link is part of
    LivenessFlagPtr m_alive;    // the task's
    bool m_failed = false;
    bool m_detached = false;
};

/// The bound defaults of a script task class: the engine class's own steps, called without virtual dispatch (what
/// runs when the script class defines no method of that name). They take the object by reference: luabind hands
/// nil to a pointer parameter as null (ScriptTask.IsFinished(nil), or t.OnEntry() written for t:OnEntry()), while a
/// reference parameter refuses nil with a script error.
template <class Task> struct ScriptTaskDefaults
{
    static void Update(Task& self, float dt)
    {
        self.Task::Update(dt);
    }
    static bool IsFinished(const Task& self)
    {
        return self.Task::IsFinished();
    }
    static void OnEntry(Task& self)
    {
        self.Task::OnEntry();
    }
    static void OnExit(Task& self)
    {
        self.Task::OnExit();
    }
};
