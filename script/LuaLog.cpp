// Script function log and the constants class severity.
#include "core/Log.h"
#include "script/CoreModules.h"
#include "script/LuaBindingSupport.h"

#include <cmath>

namespace LuaLog
{

/// Carries the constants of severity.
struct Dummy
{
};

} // namespace LuaLog

namespace
{

constexpr const char* kChannel = "script.log";

// Script text is logged verbatim: it is never a format.
void Log(const char* text)
{
    LogPrint(LOG_INFO, kChannel, "%s", text ? text : "");
}

/// Levels outside 0..5 become the nearest end (also for numbers beyond the integer range).
void LogAtLevel(const char* text, double level)
{
    const int clamped = std::isnan(level) || level < LOG_TRACE ? LOG_TRACE
                        : level > LOG_FATAL                    ? LOG_FATAL
                                                               : static_cast<int>(level);
    LogPrint(clamped, kChannel, "%s", text ? text : "");
}

} // namespace

namespace CoreModules
{

void RegisterLog(lua_State* state)
{
    luabind::module(
        state)[luabind::def("log", &Log), luabind::def("log", &LogAtLevel),
               luabind::class_<LuaLog::Dummy>("severity")
                   .enum_("constants")[luabind::value("trace", LOG_TRACE), luabind::value("debug", LOG_DEBUG),
                                       luabind::value("info", LOG_INFO), luabind::value("warn", LOG_WARN),
                                       luabind::value("error", LOG_ERROR), luabind::value("fatal", LOG_FATAL)]];
}

} // namespace CoreModules
