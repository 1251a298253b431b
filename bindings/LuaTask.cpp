// Script class Task (the base of every task) and the global functions over the game task manager and the task
// factory: RegisterTask, UnregisterTask, FindTask, CreateTask. Index: hand-out, Task members, globals,
// RegisterTaskClass.
#include "bindings/LuaParams.h"
#include "bindings/ScriptTaskLink.h"
#include "bindings/TaskHandover.h"
#include "bindings/TaskModules.h"
#include "core/CParams.h"
#include "core/Guid.h"
#include "scene/CSceneObject.h"
#include "script/LuaBindingSupport.h"
#include "tasks/CGameTask.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h" // complete for CGameTaskManager::Instance
#include "tasks/CTaskFactory.h"

#include <luabind/raw_policy.hpp>

namespace
{

using LuaBinding::ObjectRef;

/// A task the engine owns, for scripts: nil for null and for a script task whose script object went with a closed
/// state (luabind would push that object from the closed state).
ObjectRef<CGameTask> HandOut(CGameTask* task)
{
    return LuaBinding::Borrow(ScriptTaskLink::IsDetachedTask(task) ? nullptr : task);
}

// ---------------------------------------------------------------------------------------------------------------
// Task members. Values are returned by value: a reference would outlive the task.

Name TypeOf(const CGameTask& task)
{
    return task.GetType();
}

Name NameOf(const CGameTask& task)
{
    return task.GetName();
}

void SetNameOf(CGameTask& task, const Name& name)
{
    task.SetName(name);
}

void SetNameText(CGameTask& task, const char* text)
{
    task.SetName(Name(text ? text : ""));
}

Guid GuidOf(const CGameTask& task)
{
    return task.GetGUID();
}

void SetGuidOf(CGameTask& task, const Guid& guid)
{
    task.SetGUID(guid);
}

/// The task or one below it; the task itself comes back as the script value it was called on, so that a script
/// never holds two values of one task of which only one may own it.
luabind::object FindBelow(lua_State* state, CGameTask& task, const Name& name)
{
    CGameTask* found = task.FindTask(name);
    if (found == &task)
        return luabind::object(luabind::from_stack(state, 1));
    return luabind::object(state, HandOut(found));
}

luabind::object FindBelowText(lua_State* state, CGameTask& task, const char* text)
{
    return FindBelow(state, task, Name(text ? text : ""));
}

ObjectRef<CSceneObject> SceneObjectOf(const CGameTask& task)
{
    return LuaBinding::Borrow(task.GetSceneObject());
}

// ---------------------------------------------------------------------------------------------------------------
// Globals.

bool RegisterTask(lua_State* state, CGameTask* task)
{
    return TaskHandover::Hand(state, 1, task,
                              [](CGameTask* taken) { return CGameTaskManager::Instance()->RegisterTask(taken); });
}

bool RegisterTaskWithObject(lua_State* state, CGameTask* task, CSceneObject* object)
{
    return TaskHandover::Hand(state, 1, task, [object](CGameTask* taken) {
        return CGameTaskManager::Instance()->RegisterTaskWithSceneObject(taken, object);
    });
}

bool UnregisterTask(CGameTask* task)
{
    CGameTaskManager* manager = CGameTaskManager::InstancePointer();
    return manager && manager->UnregisterTask(task);
}

ObjectRef<CGameTask> FindByName(const Name& name)
{
    CGameTaskManager* manager = CGameTaskManager::InstancePointer();
    return HandOut(manager ? manager->FindTaskByName(name) : nullptr);
}

ObjectRef<CGameTask> FindByText(const char* text)
{
    return FindByName(Name(text ? text : ""));
}

ObjectRef<CGameTask> FindByGuid(const Guid& guid)
{
    CGameTaskManager* manager = CGameTaskManager::InstancePointer();
    return HandOut(manager ? manager->FindTaskByGuid(guid) : nullptr);
}

/// A new task owned by the script value it becomes (nil when the type has no creator).
ObjectRef<CGameTask> CreateByName(const Name& type)
{
    return ObjectRef<CGameTask>(CTaskFactory::Instance()->CreateTask(type));
}

ObjectRef<CGameTask> CreateByText(const char* type)
{
    return CreateByName(Name(type ? type : ""));
}

/// A set that is gone counts as empty.
ObjectRef<CGameTask> CreateByNameWithParams(const Name& type, const LuaParams& params)
{
    const ParamMap* map = params.Find();
    return ObjectRef<CGameTask>(CTaskFactory::Instance()->CreateTask(type, map ? CParams(*map) : CParams()));
}

ObjectRef<CGameTask> CreateByTextWithParams(const char* type, const LuaParams& params)
{
    return CreateByNameWithParams(Name(type ? type : ""), params);
}

} // namespace

namespace TaskModules
{

void RegisterTaskClass(lua_State* state)
{
    ScriptTaskLink::WatchScriptSystem();
    using luabind::raw;
    luabind::module(state)[luabind::class_<CGameTask, ObjectRef<CGameTask>>("Task")
                               .def("GetType", &TypeOf)
                               .def("GetName", &NameOf)
                               .def("SetName", &SetNameOf)
                               .def("SetName", &SetNameText)
                               .def("GetGUID", &GuidOf)
                               .def("SetGUID", &SetGuidOf)
                               .def("FindTask", &FindBelow, raw(_1))
                               .def("FindTask", &FindBelowText, raw(_1))
                               .def("GetSceneObject", &SceneObjectOf)
                               .property("type", &TypeOf)
                               .property("name", &NameOf, &SetNameOf)
                               .property("guid", &GuidOf, &SetGuidOf)
                               .property("scene_object", &SceneObjectOf),
                           luabind::def("RegisterTask", &RegisterTask, raw(_1)),
                           luabind::def("RegisterTask", &RegisterTaskWithObject, raw(_1)),
                           luabind::def("UnregisterTask", &UnregisterTask), luabind::def("FindTask", &FindByName),
                           luabind::def("FindTask", &FindByText), luabind::def("FindTask", &FindByGuid),
                           luabind::def("CreateTask", &CreateByName), luabind::def("CreateTask", &CreateByText),
                           luabind::def("CreateTask", &CreateByNameWithParams),
                           luabind::def("CreateTask", &CreateByTextWithParams)];
}

} // namespace TaskModules
