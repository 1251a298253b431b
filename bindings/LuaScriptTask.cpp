// Script classes ScriptTask and ScriptTaskTrace (row 23): the bases of tasks written in script. Their objects are
// the wrappers, whose steps forward to the script methods; the bound methods below are the defaults.
#include "bindings/CLuaScriptTaskTraceWrapper.h"
#include "bindings/CLuaScriptTaskWrapper.h"
#include "bindings/ScriptTaskLink.h"
#include "bindings/TaskModules.h"
#include "script/LuaBindingSupport.h"

namespace
{

template <class Task, class Wrapper>
using ScriptTaskClass = luabind::class_<Task, luabind::bases<CGameTask>, Wrapper, LuaBinding::ObjectRef<Task>>;

/// The members both classes have.
template <class Task, class Wrapper> ScriptTaskClass<Task, Wrapper> DefineScriptTaskClass(const char* name)
{
    using Defaults = ScriptTaskDefaults<Task>;
    ScriptTaskClass<Task, Wrapper> definition(name);
    definition.def(luabind::constructor<>())
        .def("GetFinished", &Task::GetFinished)
        .def("SetFinished", &Task::SetFinished)
        .property("finished", &Task::GetFinished, &Task::SetFinished)
        .def("Update", &Task::Update, &Defaults::Update)
        .def("IsFinished", &Task::IsFinished, &Defaults::IsFinished)
        .def("OnEntry", &Task::OnEntry, &Defaults::OnEntry)
        .def("OnExit", &Task::OnExit, &Defaults::OnExit);
    return definition;
}

} // namespace

namespace TaskModules
{

void RegisterScriptTaskClasses(lua_State* state)
{
    ScriptTaskLink::WatchScriptSystem();
    luabind::module(state)[DefineScriptTaskClass<CLuaScriptTask, CLuaScriptTaskWrapper>("ScriptTask"),
                           DefineScriptTaskClass<CLuaScriptTaskTrace, CLuaScriptTaskTraceWrapper>("ScriptTaskTrace")
                               .def("Trace", &CLuaScriptTaskTrace::Trace, &CLuaScriptTaskTraceWrapper::DefaultTrace)];
    LuaBinding::GuardConstructors<CLuaScriptTask>(state);
    LuaBinding::GuardConstructors<CLuaScriptTaskTrace>(state);
}

} // namespace TaskModules
