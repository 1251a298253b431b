// Script classes ScriptTask and ScriptTaskTrace (row 23): the bases of tasks written in script. Their objects are
// the wrappers, whose steps forward to the script methods; the bound methods below are the defaults.
#include "script/LuaBindingSupport.h"
#include "script/bindings/CLuaScriptTaskTraceWrapper.h"
#include "script/bindings/CLuaScriptTaskWrapper.h"
#include "script/bindings/ScriptTaskLink.h"
#include "script/bindings/TaskModules.h"

namespace TaskModules
{

// Runs on each registration of row 23; luabind needs CGameTask to be bound before a class that
// names it in bases.
void RegisterScriptTaskClasses(lua_State* state)
{
    ScriptTaskLink::WatchScriptSystem();
    using LuaBinding::ObjectRef;
    using Plain = CLuaScriptTask;
    using PlainWrapper = CLuaScriptTaskWrapper;
    using Traced = CLuaScriptTaskTrace;
    using TracedWrapper = CLuaScriptTaskTraceWrapper;
    // The third class argument makes script-derived objects wrappers, so C++ calls to their
    // virtual steps reach the script's methods; ObjectRef is their holder. Each step is bound with
    // two functions: the virtual member, and the Default function luabind calls when the script
    // class leaves the step out or calls the base version. finished, GetFinished and SetFinished
    // share one pair of accessors, so all three read and write the same flag. Only the traced
    // class binds Trace.
    luabind::module(
        state)[luabind::class_<Plain, luabind::bases<CGameTask>, PlainWrapper, ObjectRef<Plain>>("ScriptTask")
                   .def(luabind::constructor<>())
                   .def("GetFinished", &Plain::GetFinished)
                   .def("SetFinished", &Plain::SetFinished)
                   .property("finished", &Plain::GetFinished, &Plain::SetFinished)
                   .def("Update", &Plain::Update, &PlainWrapper::DefaultUpdate)
                   .def("IsFinished", &Plain::IsFinished, &PlainWrapper::DefaultIsFinished)
                   .def("OnEntry", &Plain::OnEntry, &PlainWrapper::DefaultOnEntry)
                   .def("OnExit", &Plain::OnExit, &PlainWrapper::DefaultOnExit),
               luabind::class_<Traced, luabind::bases<CGameTask>, TracedWrapper, ObjectRef<Traced>>("ScriptTaskTrace")
                   .def(luabind::constructor<>())
                   .def("GetFinished", &Traced::GetFinished)
                   .def("SetFinished", &Traced::SetFinished)
                   .property("finished", &Traced::GetFinished, &Traced::SetFinished)
                   .def("Update", &Traced::Update, &TracedWrapper::DefaultUpdate)
                   .def("IsFinished", &Traced::IsFinished, &TracedWrapper::DefaultIsFinished)
                   .def("OnEntry", &Traced::OnEntry, &TracedWrapper::DefaultOnEntry)
                   .def("OnExit", &Traced::OnExit, &TracedWrapper::DefaultOnExit)
                   .def("Trace", &Traced::Trace, &TracedWrapper::DefaultTrace)];
}

} // namespace TaskModules
