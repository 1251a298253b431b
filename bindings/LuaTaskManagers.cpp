// Script classes QueueTaskManager, ParallelTaskManager and AdvancedTaskManager (rows 20 to 22). Additions hand the
// task over only when the manager took it (TaskHandover.h). Index: shared members, the three registrations.
#include "bindings/TaskHandover.h"
#include "bindings/TaskModules.h"
#include "script/LuaBindingSupport.h"
#include "tasks/CAdvancedTaskManager.h"
#include "tasks/CParallelTaskManager.h"
#include "tasks/CQueueTaskManager.h"

#include <luabind/raw_policy.hpp>

namespace
{

using LuaBinding::ObjectRef;

// Members every manager class has; `self` is stack index 1 and the task index 2 under the raw policy.
template <class Manager> bool AddTask(lua_State* state, Manager& self, CGameTask* task)
{
    // Hand gets stack index 2, where the raw policy leaves the task argument, and a lambda that
    // performs the add; the lambda's bool is the manager's own AddTask answer.
    return TaskHandover::Hand(state, 2, task, [&self](CGameTask* taken) { return self.AddTask(taken); });
}

template <class Manager> bool AddUrgentTask(lua_State* state, Manager& self, CGameTask* task)
{
    // Bound only for the queue and advanced managers; the parallel manager registers no
    // AddUrgentTask.
    return TaskHandover::Hand(state, 2, task, [&self](CGameTask* taken) { return self.AddUrgentTask(taken); });
}

/// Does not hand the task back to the script: a list-based manager gives it up, an advanced one destroys it.
template <class Manager> bool RemoveTask(Manager& self, CGameTask* task)
{
    // Takes no lua_State and goes through no Hand, so it is bound without the raw policy.
    return self.RemoveTask(task);
}

template <class Manager> void Clear(Manager& self)
{
    // A template, so each manager class binds its own instantiation against its own Clear.
    self.Clear();
}

bool GetUnfinishedMode(const CQueueTaskManager& self)
{
    // Free functions back the unfinishedMode property, which only the queue manager exposes.
    return self.GetUnfinishedMode();
}

void SetUnfinishedMode(CQueueTaskManager& self, bool unfinished)
{
    self.SetUnfinishedMode(unfinished);
}

} // namespace

namespace TaskModules
{

void RegisterQueueTaskManagerClass(lua_State* state)
{
    using luabind::raw;
    using Queue = CQueueTaskManager;
    // bases<CGameTask> makes the Task members, such as GetName and FindTask, work on a manager,
    // and ObjectRef<Queue> is its holder. raw(_1) makes luabind fill the lua_State parameter
    // itself instead of taking it from the script. A script therefore writes
    // manager:AddTask(task), and self and task sit at stack indexes 1 and 2.
    luabind::module(state)[luabind::class_<Queue, luabind::bases<CGameTask>, ObjectRef<Queue>>("QueueTaskManager")
                               .def(luabind::constructor<>())
                               .def("Clear", &Clear<Queue>)
                               .def("AddTask", &AddTask<Queue>, raw(_1))
                               .def("AddUrgentTask", &AddUrgentTask<Queue>, raw(_1))
                               .def("RemoveTask", &RemoveTask<Queue>)
                               .property("unfinishedMode", &GetUnfinishedMode, &SetUnfinishedMode)];
    // Comes after the module call, once the class is registered in the state; the two
    // registrations below follow the same order.
    LuaBinding::GuardConstructors<Queue>(state);
}

void RegisterParallelTaskManagerClass(lua_State* state)
{
    using luabind::raw;
    using Parallel = CParallelTaskManager;
    // The Mode constants land on the class table, for example ParallelTaskManager.modeAny. The
    // mode is reachable both as a property and through GetMode and SetMode.
    luabind::module(
        state)[luabind::class_<Parallel, luabind::bases<CGameTask>, ObjectRef<Parallel>>("ParallelTaskManager")
                   .def(luabind::constructor<>())
                   .enum_("Mode")[luabind::value("modeNormal", Parallel::modeNormal),
                                  luabind::value("modeAny", Parallel::modeAny)]
                   .def("Clear", &Clear<Parallel>)
                   .def("AddTask", &AddTask<Parallel>, raw(_1))
                   .def("RemoveTask", &RemoveTask<Parallel>)
                   .def("GetMode", &Parallel::GetMode)
                   .def("SetMode", &Parallel::SetMode)
                   .property("mode", &Parallel::GetMode, &Parallel::SetMode)];
    LuaBinding::GuardConstructors<Parallel>(state);
}

void RegisterAdvancedTaskManagerClass(lua_State* state)
{
    using luabind::raw;
    using Advanced = CAdvancedTaskManager;
    // The four flags bind the manager's own getters and setters directly as properties, with no
    // wrapper functions.
    luabind::module(
        state)[luabind::class_<Advanced, luabind::bases<CGameTask>, ObjectRef<Advanced>>("AdvancedTaskManager")
                   .def(luabind::constructor<>())
                   .def("Clear", &Clear<Advanced>)
                   .def("AddTask", &AddTask<Advanced>, raw(_1))
                   .def("AddUrgentTask", &AddUrgentTask<Advanced>, raw(_1))
                   .def("RemoveTask", &RemoveTask<Advanced>)
                   .property("parallel", &Advanced::GetParallel, &Advanced::SetParallel)
                   .property("anyTask", &Advanced::GetAnyTask, &Advanced::SetAnyTask)
                   .property("looped", &Advanced::GetLooped, &Advanced::SetLooped)
                   .property("infinite", &Advanced::GetInfinite, &Advanced::SetInfinite)];
    LuaBinding::GuardConstructors<Advanced>(state);
}

} // namespace TaskModules
