#pragma once

#include "core/LivenessFlag.h"
#include "core/StringEdict.h"
#include "tasks/CGuidObject.h"
#include "tasks/Fwd.h"
#include "tasks/IGameTaskHost.h"

class CParams;

// The base of every task: a unit of behaviour that a runner enters once, updates once per tick (asking
// after each update whether it has finished) and exits once. Whoever runs a task owns it and destroys it
// when the task leaves it.
//
// A task is held by at most one runner at a time. Runners that host it (task controllers, advanced
// managers) assign it; list-based managers hold it without hosting (Hold/Release), so that other runners
// still see it is taken. A task held either way is refused by every other runner.
//
// Holders that do not own a task (script references) learn of its destruction through its liveness flag.
class CGameTask : public CGuidObject, public IGameTaskHost, public LivenessTracked
{
  public:
    CGameTask() = default;
    /// Logs "Destroying an assigned task" when a runner still holds the task; destroys it all the same.
    ~CGameTask() override;

    /// One tick; `dt` is the tick's elapsed time in seconds.
    virtual void Update(float dt) = 0;
    virtual bool IsFinished() const = 0;
    /// The class's type name, interned once.
    virtual const StringEdict<0>& GetType() const = 0;
    /// This task when `name` is not empty and is its name, else null; managers search their children too.
    virtual CGameTask* FindTask(const StringEdict<0>& name);
    /// Stores the context (not owned); null clears it.
    virtual void SetContext(CTaskCallback* context);
    virtual void OnEntry();
    virtual void OnExit();

    bool Assign(IGameTaskHost* host) override;
    bool Dismiss(IGameTaskHost* host) override;

    const StringEdict<0>& GetName() const
    {
        return m_name;
    }
    void SetName(const StringEdict<0>& name)
    {
        m_name = name;
    }
    /// The context a runner gave the task (not owned), or null.
    CTaskCallback* GetContext() const
    {
        return m_context;
    }
    /// The scene object of the context (not owned), or null when the task has no context.
    CSceneObject* GetSceneObject() const;
    /// The runner that assigned the task (not owned), or null.
    IGameTaskHost* GetHost() const
    {
        return m_host;
    }

    /// Marks the task as held by the list-based manager `holder` without assigning it. True when the task is
    /// free or already held by `holder`; otherwise logs as Assign does and answers false.
    bool Hold(const CGameTask* holder);
    /// Clears the mark when `holder` set it.
    void Release(const CGameTask* holder);
    const CGameTask* GetHolder() const
    {
        return m_holder;
    }
    /// Whether any runner holds the task, hosting it or not.
    bool IsHeld() const
    {
        return m_host || m_holder;
    }
    /// The manager the task runs in (the holding list-based manager or the hosting task), or null.
    const CGameTask* GetParentTask() const;

    /// Whether `runner` may assign the task now: false, with the refusal logged as Assign logs it, when the task
    /// is held (by `runner` itself or by another runner).
    bool IsFreeFor(const IGameTaskHost* runner) const;

    /// The bool stored under "obligatory"; false when it is missing or of another kind.
    static bool IsObligatory(const CParams& params);

  private:
    CTaskCallback* m_context = nullptr; // not owned
    StringEdict<0> m_name;
    IGameTaskHost* m_host = nullptr;     // not owned
    const CGameTask* m_holder = nullptr; // not owned
};
