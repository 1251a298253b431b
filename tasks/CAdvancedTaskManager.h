#pragma once

#include "tasks/CTaskManager.h"

#include <cstdint>
#include <deque>
#include <list>

// Runs its children one after another or side by side, optionally restarting those that finish or never
// finishing itself. Children are assigned to the manager while it holds them. Every change asked for while the
// manager updates (additions included) is queued and carried out at the end of its tick.
class CAdvancedTaskManager : public CTaskManager
{
  public:
    enum class EntryState : int32_t
    {
        New = 0,     ///< not entered yet
        Running = 1, ///< entered, not exited
        Finished = 2 ///< exited
    };
    struct Entry
    {
        CGameTask* task;
        EntryState state;
    };
    using EntryList = std::list<Entry>;

    /// Exits every running child and destroys every child, queued ones included.
    ~CAdvancedTaskManager() override;

    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// The first child, or with `parallel` every child present at the start of the tick; then the queued changes.
    void Update(float dt) override;
    /// False while `infinite`; else whether a child finished under `anyTask` or nothing is held or queued to add.
    bool IsFinished() const override;
    CGameTask* FindTask(const StringEdict<0>& name) override;
    /// Also gives the context to every child now held; children added later get it when they are added.
    void SetContext(CTaskCallback* context) override;

    /// Adds the task at the back (queued while updating, and held until added, so that no other runner takes it
    /// meanwhile). Refuses null, this manager, a task whose tree holds it and a task that a runner holds or queued.
    bool AddTask(CGameTask* task) override;
    /// As AddTask, at the front; urgent tasks queued in one tick end up in reverse order of their addition.
    bool AddUrgentTask(CGameTask* task);
    /// Takes the child out (OnExit when running) and destroys it, at the end of the tick while updating. False
    /// for a task that is not held, also one still queued to be added.
    bool RemoveTask(CGameTask* task) override;
    /// Removes and destroys every child held at the call (at the end of the tick while updating).
    void Clear() override;

    bool GetParallel() const
    {
        return m_parallel;
    }
    void SetParallel(bool parallel)
    {
        m_parallel = parallel;
    }
    bool GetAnyTask() const
    {
        return m_anyTask;
    }
    void SetAnyTask(bool anyTask)
    {
        m_anyTask = anyTask;
    }
    bool GetLooped() const
    {
        return m_looped;
    }
    void SetLooped(bool looped)
    {
        m_looped = looped;
    }
    bool GetInfinite() const
    {
        return m_infinite;
    }
    void SetInfinite(bool infinite)
    {
        m_infinite = infinite;
    }

    const EntryList& GetEntries() const
    {
        return m_entries;
    }

  private:
    bool Queue(std::deque<CGameTask*>& queue, CGameTask* task);
    bool AddTaskNow(CGameTask* task, bool front);
    void RemoveTaskNow(CGameTask* task);
    void StepEntry(EntryList::iterator entry, float dt);
    void FlushPending();
    void QueueRemoval(CGameTask* task);
    EntryList::iterator FindEntry(const CGameTask* task);

    EntryList m_entries;
    std::deque<CGameTask*> m_pendingAdd;
    std::deque<CGameTask*> m_pendingUrgent;
    std::deque<CGameTask*> m_pendingRemove;
    uint32_t m_updating = 0;
    bool m_parallel = false;
    bool m_anyTask = false;
    bool m_looped = false;
    bool m_infinite = false;
    bool m_done = false;
};

/// Wraps `first` and `second` in a new parallel advanced manager and adds it to `target`. False when there is
/// no target (nothing is taken) or the target refuses the new manager (which is destroyed with what it took).
bool RunTasksInParallel(CTaskManager* target, CGameTask* first, CGameTask* second);
