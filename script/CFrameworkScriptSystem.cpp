#include "script/CFrameworkScriptSystem.h"

#include "core/CSystemEnvironment.h"
#include "core/Random.h"
#include "core/StringEdict.h"
#include "resources/StringTable.h"
#include "resources/StringTableHandler.h"
#include "script/CScriptSystem.h"
#include "script/LocationEvents.h"
#include "script/ScriptHooks.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

// The functions below are entered from the runtime: they keep no C++ object with a destructor alive across a
// runtime call that can raise (pushing a value can fail for memory), and never throw.
namespace
{

/// A number argument rounded to the nearest integer, halves to even (the engine's runtime converted numbers so;
/// lua_tointeger truncates). Missing or non-number arguments and NaN give 0; the ends saturate.
int32_t RoundedArgument(lua_State* state, int index)
{
    int isNumber = 0;
    const lua_Number value = lua_tonumberx(state, index, &isNumber);
    if (!isNumber || std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

float FloatArgument(lua_State* state, int index)
{
    int isNumber = 0;
    const lua_Number value = lua_tonumberx(state, index, &isNumber);
    return isNumber ? static_cast<float>(value) : 0.0f;
}

/// A string argument as it is, a number in its string form; null for anything else (nil, missing, tables...).
const char* TextArgument(lua_State* state, int index, size_t& length)
{
    length = 0;
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return nullptr;
    return lua_tolstring(state, index, &length);
}

Name NameArgument(lua_State* state, int index)
{
    size_t length = 0;
    const char* text = TextArgument(state, index, length);
    return text ? Name(text, length) : Name();
}

/// Seed 0 asks for one derived from the clock, as the engine's own seeding does.
void SeedEngineGenerator(int32_t seed)
{
    if (seed == 0)
    {
        const CSystemEnvironment* environment = CSystemEnvironment::InstancePointer();
        const CSystemTimer* timer = environment ? environment->GetTimer() : nullptr;
        const double seconds = timer ? static_cast<double>(timer->GetSeconds()) : 0.0;
        const double value = std::floor(static_cast<double>(Random::Float(1000.0f, 10000.0f)) * seconds);
        seed = value >= -2147483648.0 && value <= 2147483647.0 ? static_cast<int32_t>(value) : 0;
    }
    Random::Seed(static_cast<uint32_t>(seed));
}

int RandomSeed(lua_State* state)
{
    SeedEngineGenerator(RoundedArgument(state, 1));
    return 0;
}

int RandomInt(lua_State* state)
{
    // An empty range (max below min) gives min.
    const int32_t value = Random::Int(RoundedArgument(state, 1), RoundedArgument(state, 2));
    lua_pushnumber(state, static_cast<lua_Number>(value));
    return 1;
}

int RandomFloat(lua_State* state)
{
    const float value = Random::Float(FloatArgument(state, 1), FloatArgument(state, 2));
    lua_pushnumber(state, static_cast<lua_Number>(value));
    return 1;
}

int ActivateLocation(lua_State* state)
{
    // A second argument is allowed and has no effect.
    const int count = lua_gettop(state);
    if (count < 1 || count > 2)
        return 0;
    PostActivateLocationEvent(NameArgument(state, 1));
    lua_pushboolean(state, 1);
    return 1;
}

int DeactivateLocation(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count > 1)
        return 0;
    PostDeactivateLocationEvent(count == 1 ? NameArgument(state, 1) : Name());
    lua_pushboolean(state, 1);
    return 1;
}

/// DisableUI, EnableUI, HideUI and ShowUI: the toolkit's hook, when the toolkit has filled it.
template <void (*ScriptHooks::UserInterface::*Hook)()> int UserInterfaceFunction(lua_State*)
{
    if (void (*hook)() = ScriptHooks::GetUserInterface().*Hook)
        hook();
    return 0;
}

/// The text of `key` in the ready string table `table`, or null. Keys are names: letter case does not matter.
const std::string* FindTranslation(ResourceName table, Name key)
{
    if (table.Empty() || key.Empty())
        return nullptr;
    const StringTable* strings = Resources::GetStringTable(table);
    if (!strings)
        return nullptr;
    const auto found = strings->strings.find(key);
    return found != strings->strings.end() ? &found->second : nullptr;
}

int TranslateString(lua_State* state)
{
    size_t length = 0;
    const char* tableText = TextArgument(state, 1, length);
    const ResourceName table(tableText ? std::string(tableText, length) : std::string());
    const std::string* text = FindTranslation(table, NameArgument(state, 2));
    if (text)
        lua_pushlstring(state, text->data(), text->size());
    else
        lua_pushnil(state);
    return 1;
}

} // namespace

void CFrameworkScriptSystem::RegisterFunctions()
{
    static const ScriptFunctionEntry kEntries[] = {
        {"RandomSeed", &RandomSeed},
        {"RandomInt", &RandomInt},
        {"RandomFloat", &RandomFloat},
        {"ActivateLocation", &ActivateLocation},
        {"DeactivateLocation", &DeactivateLocation},
        {"DisableUI", &UserInterfaceFunction<&ScriptHooks::UserInterface::disableInput>},
        {"EnableUI", &UserInterfaceFunction<&ScriptHooks::UserInterface::enableInput>},
        {"HideUI", &UserInterfaceFunction<&ScriptHooks::UserInterface::hideRoot>},
        {"ShowUI", &UserInterfaceFunction<&ScriptHooks::UserInterface::showRoot>},
        {"TranslateString", &TranslateString},
    };
    CScriptSystem* system = CScriptSystem::Instance();
    for (const ScriptFunctionEntry& entry : kEntries)
        system->RegisterFunction(entry);
}
