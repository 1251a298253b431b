#pragma once

// Binding-only header (pulls in luabind): include it from binding units.
#include "script/LuaBindingSupport.h"
#include "tasks/Fwd.h"

// How tasks cross between scripts and the engine.
//
// A task made in script (by a class constructor or CreateTask) belongs to its script object until the engine
// takes it: RegisterTask and the managers' AddTask and AddUrgentTask give ownership up only when the engine
// accepted the task, so a refused task stays the script's and is collected with its script object. A script task
// handed over keeps its script object alive for as long as the engine object lives.
namespace TaskHandover
{

/// Runs `take` (the engine call) with the task; when it answers true, the script value at stack `index` (where
/// the task came from) gives its ownership up. For bound functions with luabind's raw policy.
template <class Take> bool Hand(lua_State* state, int index, CGameTask* task, const Take& take)
{
    if (!task || !take(task))
        return false;
    LuaBinding::ReleaseToEngine(luabind::object(luabind::from_stack(state, index)), task);
    return true;
}

} // namespace TaskHandover
