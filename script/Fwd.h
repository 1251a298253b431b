#pragma once

// Forward declarations of the script module. The runtime's state is only ever passed by pointer.
struct lua_State;

class CScriptSystem;
class CScriptSystemListener;
class CLuaScriptSystem;
class CFrameworkScriptSystem;
struct ScriptFunctionEntry;
enum class ScriptModule : int;

namespace LuaSettings
{
class SectionRef;
}
