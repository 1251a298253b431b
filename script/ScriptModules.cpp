/*
 * Keeps one registration per ScriptModule row in a lazily built static array, with row n at index
 * n - 1. The array starts from the script library's defaults and changes through SetRegistration
 * or RestoreDefaults. RegisterAll runs the filled rows in row order on the state being opened;
 * when a row's luabind registration throws, it logs the exception and goes on with the next row.
 */
#include "script/ScriptModules.h"

#include "core/Log.h"
#include "script/CoreModules.h"

#include <array>
#include <exception>

namespace ScriptModules
{

namespace
{

using Table = std::array<Registration, kScriptModuleCount>;

Table DefaultTable()
{
    // Value-initialised, so every row that fill does not name stays null and RegisterAll skips it.
    Table table{};
    const auto fill = [&table](ScriptModule row, Registration registration) {
        table[static_cast<int>(row) - 1] = registration;
    };
    fill(ScriptModule::TraceGarbageCollection, &CoreModules::RegisterTraceGarbageCollection);
    fill(ScriptModule::DeveloperLevel, &CoreModules::RegisterDeveloperLevel);
    fill(ScriptModule::RushBlockerTable, &CoreModules::RegisterRushBlocker);
    fill(ScriptModule::HiddenObjectTable, &CoreModules::RegisterHiddenObject);
    fill(ScriptModule::TraceOff, &CoreModules::RegisterTraceOff);
    fill(ScriptModule::NameClass, &CoreModules::RegisterName);
    fill(ScriptModule::ResourceClass, &CoreModules::RegisterResource);
    fill(ScriptModule::LogFunctions, &CoreModules::RegisterLog);
    fill(ScriptModule::SettingsTable, &CoreModules::RegisterSettings);
    fill(ScriptModule::RandomFunctions, &CoreModules::RegisterRandom);
    fill(ScriptModule::ScriptLoading, &CoreModules::RegisterScriptLoading);
    return table;
}

Table& Rows()
{
    // Built from DefaultTable on first use; later changes last until RestoreDefaults.
    static Table table = DefaultTable();
    return table;
}

bool IsRow(ScriptModule row)
{
    // Rejects values outside 1 to kScriptModuleCount, such as 0 or 36, so set and get never index
    // past the array.
    return static_cast<int>(row) >= 1 && static_cast<int>(row) <= kScriptModuleCount;
}

} // namespace

void SetRegistration(ScriptModule row, Registration registration)
{
    if (IsRow(row))
        Rows()[static_cast<int>(row) - 1] = registration;
}

Registration GetRegistration(ScriptModule row)
{
    return IsRow(row) ? Rows()[static_cast<int>(row) - 1] : nullptr;
}

void RestoreDefaults()
{
    Rows() = DefaultTable();
}

void RegisterAll(lua_State* state)
{
    // A copy: a registration may fill or empty rows, which counts from the next Open.
    const Table rows = Rows();
    for (int index = 0; index < kScriptModuleCount; ++index)
    {
        if (!rows[index])
            continue;
        // luabind reports a faulty registration (a class bound twice, a missing base) by throwing.
        try
        {
            rows[index](state);
        }
        catch (const std::exception& error)
        {
            // Reports the row number, not the index: index 4 logs module 5.
            LogPrint(LOG_ERROR, "script.system.lua", "Failed to register script module %d: %s", index + 1,
                     error.what());
        }
    }
}

} // namespace ScriptModules
