// The cursor functions: the global "PushCursor" and "PopCursor" on the toolkit's cursor stack, the classes
// "cursor" (standard cursor numbers) and "CursorType" (the game's cursor types), and the table "Cursors" over the
// interface's cursor dispatcher.
#include "game/interface/CursorTypes.h"
#include "game/interface/uiCursorDispatcher.h"
#include "game/scriptapi/GameScriptModules.h"
#include "gui/xguiCursorController.h"
#include "script/LuaBindingSupport.h"

#include <cstdint>
#include <string>

namespace LuaCursor
{
/// Holders of the constant classes; never made.
struct DummyCursor
{
};
struct DummyCursors
{
};
} // namespace LuaCursor

namespace
{

bool PushCursor(int32_t index)
{
    if (xguiCursorController* cursors = xguiCursorController::InstancePointer())
        cursors->PushCursor(GetStandardCursorName(index));
    return true;
}

bool PopCursorNamed(int32_t index)
{
    if (xguiCursorController* cursors = xguiCursorController::InstancePointer())
        cursors->PopCursor(GetStandardCursorName(index));
    return true;
}

void PopCursorTop()
{
    if (xguiCursorController* cursors = xguiCursorController::InstancePointer())
        cursors->PopCursor(Name());
}

/// `function` is the script function's name, for the error. A type outside the table would become the shown
/// cursor's type, which no cursor answers, and hide every later hover cursor under it.
void SetSource(int32_t source, int32_t type, const char* function)
{
    if (type < CursorType::Empty || type > CursorType::Wait)
    {
        const std::string message = std::string("bad argument #1 to '") + function + "' (cursor type " +
                                    std::to_string(CursorType::Empty) + ".." + std::to_string(CursorType::Wait) +
                                    " expected, got " + std::to_string(type) + ")";
        LuaBinding::RaiseScriptError(message.c_str());
    }
    if (uiCursorDispatcher* dispatcher = uiCursorDispatcher::InstancePointer())
        dispatcher->SetCursor(source, type);
}

int32_t GetSource(int32_t source)
{
    const uiCursorDispatcher* dispatcher = uiCursorDispatcher::InstancePointer();
    return dispatcher ? dispatcher->GetCursor(source) : 0;
}

void SetDefaultCursor(int32_t type)
{
    SetSource(uiCursorDispatcher::DefaultSource, type, "SetDefaultCursor");
}

int32_t GetDefaultCursor()
{
    return GetSource(uiCursorDispatcher::DefaultSource);
}

void SetCursor(int32_t type)
{
    SetSource(uiCursorDispatcher::ScriptSource, type, "SetCursor");
}

int32_t GetCursor()
{
    return GetSource(uiCursorDispatcher::ScriptSource);
}

Name GetCursorName(int32_t type)
{
    return GetCursorTypeName(type);
}

} // namespace

namespace GameScriptModules
{

void RegisterCursorScriptApi(lua_State* state)
{
    using luabind::def;
    using luabind::value;
    luabind::module(
        state)[def("PushCursor", &PushCursor), def("PopCursor", &PopCursorNamed), def("PopCursor", &PopCursorTop),
               luabind::class_<LuaCursor::DummyCursor>("cursor").enum_(
                   "constants")[value("default", 0), value("wait", 1)],
               luabind::class_<LuaCursor::DummyCursors>("CursorType")
                   .enum_("constants")[value("UNDEFINED", CursorType::Empty), value("NONE", CursorType::None),
                                       value("DEFAULT", CursorType::Default), value("EXAMINE", CursorType::Examine),
                                       value("USE", CursorType::Use), value("TALK", CursorType::Talk),
                                       value("WALK", CursorType::Walk), value("WAIT", CursorType::Wait)]];
    luabind::module(
        state,
        "Cursors")[def("SetDefaultCursor", &SetDefaultCursor), def("GetDefaultCursor", &GetDefaultCursor),
                   def("SetCursor", &SetCursor), def("GetCursor", &GetCursor), def("GetCursorName", &GetCursorName)];
    LuaBinding::RemoveConstructors(state, typeid(LuaCursor::DummyCursor));
    LuaBinding::RemoveConstructors(state, typeid(LuaCursor::DummyCursors));
}

} // namespace GameScriptModules
