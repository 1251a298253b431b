#pragma once

struct lua_State;

// The registrations of the module-list rows that the task bindings fill (see ScriptBindings::InstallTaskModules).
namespace TaskModules
{

void RegisterTaskClass(lua_State* state);                // row 19: Task, RegisterTask, UnregisterTask, FindTask,
                                                         // CreateTask
void RegisterQueueTaskManagerClass(lua_State* state);    // row 20
void RegisterParallelTaskManagerClass(lua_State* state); // row 21
void RegisterAdvancedTaskManagerClass(lua_State* state); // row 22
void RegisterScriptTaskClasses(lua_State* state);        // row 23: ScriptTask and ScriptTaskTrace

} // namespace TaskModules
