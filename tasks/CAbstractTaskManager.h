#pragma once

#include "tasks/CTaskManager.h"

#include <list>
#include <set>
#include <vector>

// The list-based managers: children in order of addition, owned by the manager, never assigned to it (it
// holds them, so other runners refuse them). Removals and clears asked for while the manager updates are
// carried out at the end of its tick; additions take effect at once.
class CAbstractTaskManager : public CTaskManager
{
  public:
    using TaskList = std::list<CGameTask*>;

    /// Exits every started child and destroys every child.
    ~CAbstractTaskManager() override;

    /// Finished when the list is empty; otherwise one tick of ProcessTasks, then the deferred changes.
    void Update(float dt) override;
    /// False while unfinished mode is set; else whether the last tick left the list empty (false before it).
    bool IsFinished() const override;
    /// This manager by its own name, else the first child in list order that finds one.
    CGameTask* FindTask(const StringEdict<0>& name) override;
    /// Also gives the context to every child now in the list.
    void SetContext(CTaskCallback* context) override;

    /// Appends the task, also while updating. Refuses null, this manager, a task whose tree holds it and a
    /// task another runner holds.
    bool AddTask(CGameTask* task) override;
    /// Takes the first position holding the task out (at the end of the tick while updating), with OnExit when
    /// it was started. The task is not destroyed: it belongs to the caller again.
    bool RemoveTask(CGameTask* task) override;
    /// Takes every child out and destroys it, with OnExit for started ones (at the end of the tick while
    /// updating; tasks added after the call stay).
    void Clear() override;

    bool GetUnfinishedMode() const
    {
        return m_unfinishedMode;
    }
    /// While set, the manager never reports finished.
    void SetUnfinishedMode(bool unfinished)
    {
        m_unfinishedMode = unfinished;
    }
    /// The children in order (a task may appear twice in a queue).
    const TaskList& GetTasks() const
    {
        return m_tasks;
    }
    /// Whether OnEntry of the child has run and its OnExit has not.
    bool IsStarted(const CGameTask* task) const;

  protected:
    /// The concrete manager's share of one tick; called only with a non-empty list.
    virtual void ProcessTasks(float dt) = 0;
    /// Whether the manager still holds the task anywhere (the queue also looks at its urgent tasks).
    virtual bool IsListed(const CGameTask* task) const;

    bool IsUpdating() const
    {
        return m_updating;
    }
    /// CanTake, then marks the task as held by this manager.
    bool Accept(CGameTask* task);
    bool IsPendingRemoval(const CGameTask* task) const;
    /// OnEntry when the child has not been started, Update, then IsFinished.
    bool RunChild(CGameTask* task, float dt);
    /// A child that finished in this tick: OnExit, then its position is unlinked. It is destroyed unless it is
    /// still listed elsewhere or RemoveTask handed it back during the tick; a Clear during the tick destroys it.
    void RetireFinished(TaskList::iterator position);
    /// Releases the hold and destroys the task.
    void Destroy(CGameTask* task);

    TaskList m_tasks;

  private:
    void RemoveNow(CGameTask* task);
    void FlushPending();
    void ClearNow();

    std::vector<CGameTask*> m_pendingRemoval;
    std::vector<CGameTask*> m_pendingDelete;
    std::set<const CGameTask*> m_started;
    bool m_updating = false;
    bool m_finished = false;
    bool m_unfinishedMode = false;
};
