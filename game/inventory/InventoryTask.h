#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/inventory/InventoryAmendInfo.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

// The requests that scripts queue on the inventory, worked off on its update ticks one add or remove at a time.
namespace Inventory
{

enum class TaskKind : int32_t
{
    Add = 0,
    Remove = 1,
    Pick = 9,
    Amend = 11
};

enum class TaskState : int32_t
{
    New = 0,
    Ready = 1,
    Waiting = 2,
    Run = 3,
    Running = 4, ///< a game task holds the request
    Done = 5     ///< leaves the queue at the next tick
};

enum class TaskMode : int32_t
{
    InPlace = 1,  ///< animated by a game task
    Immediate = 2 ///< carried out at once
};

/// The add modes scripts name.
enum Method : int32_t
{
    NORMAL = 0, ///< as INPLACE
    INPLACE = 1,
    IMMEDIATE = 2
};

/// The mode of a queued request: 0 (NORMAL) and any unknown value are in place.
TaskMode ModeOf(int32_t method);

class Task : public SmartBase::Simple
{
  public:
    TaskKind GetKind() const
    {
        return m_kind;
    }
    TaskState GetState() const
    {
        return m_state;
    }
    void SetState(TaskState state)
    {
        m_state = state;
    }
    /// Raises the state to `state` when it is below it.
    void RaiseState(TaskState state)
    {
        if (static_cast<int32_t>(m_state) < static_cast<int32_t>(state))
            m_state = state;
    }
    TaskMode GetMode() const
    {
        return m_mode;
    }

  protected:
    Task(TaskKind kind, TaskMode mode) : m_kind(kind), m_mode(mode)
    {
    }

  private:
    TaskKind m_kind;
    TaskState m_state = TaskState::New;
    TaskMode m_mode;
};

using TaskPtr = boost::intrusive_ptr<Task>;

// The mix-ins of the request classes.
struct NameTask
{
    Name name;
};
struct AmountTask
{
    uint32_t count = 0;
};
struct TargetedTask
{
    /// A target object; no request of this game names one.
    boost::intrusive_ptr<SmartBase::Simple> target;
};

class AddTask : public Task, public NameTask, public AmountTask, public TargetedTask
{
  public:
    AddTask(Name item, uint32_t amount, TaskMode mode) : Task(TaskKind::Add, mode)
    {
        name = item;
        count = amount;
    }
};

class RemoveTask : public Task, public NameTask, public AmountTask, public TargetedTask
{
  public:
    RemoveTask(Name item, uint32_t amount, TaskMode mode) : Task(TaskKind::Remove, mode)
    {
        name = item;
        count = amount;
    }
};

class PickTask : public Task, public NameTask
{
  public:
    explicit PickTask(Name item) : Task(TaskKind::Pick, TaskMode::Immediate)
    {
        name = item;
    }
};

class AmendTask : public Task
{
  public:
    AmendTask(const AmendInfo& amend, TaskMode mode) : Task(TaskKind::Amend, mode), info(amend)
    {
    }
    /// A copy of the amend information given.
    AmendInfo info;
};

class AddExTask : public AmendTask
{
  public:
    using AmendTask::AmendTask;
};

using AddTaskPtr = boost::intrusive_ptr<AddTask>;
using RemoveTaskPtr = boost::intrusive_ptr<RemoveTask>;
using PickTaskPtr = boost::intrusive_ptr<PickTask>;
using AddExTaskPtr = boost::intrusive_ptr<AddExTask>;

/// The name of an add, remove or pick request; the empty name for others.
Name RequestName(const Task* task);
/// The count of an add or remove request; 0 for others.
uint32_t RequestCount(const Task* task);

} // namespace Inventory
