#pragma once

// The game's hint layer over the interface fixture: a Lua state whose recording functions write what they receive
// into the global table `calls`, and every log line captured.
#include "core/Log.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaRuntime.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace HintTest
{

using Log = std::vector<std::string>;

class HintFixture : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        lua = CLuaScriptSystem::Instance()->GetState();
        ASSERT_NE(lua, nullptr);
        ASSERT_EQ(
            Run("calls = {}\n"
                "function note(tag) return function(...)\n"
                "  local t = {tag} for i = 1, select('#', ...) do\n"
                "    local v = select(i, ...) t[#t + 1] = type(v) == 'string' and ('[' .. v .. ']') or tostring(v)\n"
                "  end\n"
                "  calls[#calls + 1] = table.concat(t, ' ') end end\n"),
            "");
    }
    void TearDown() override
    {
        CLuaScriptSystem::DestroyInstance();
        UiTest::UiTest::TearDown();
    }

    /// Runs a chunk; the error text, or "" when it ran.
    std::string Run(const std::string& code)
    {
        LuaBinding::CallScope scope;
        if (luaL_loadbuffer(lua, code.data(), code.size(), "=test") != LUA_OK || lua_pcall(lua, 0, 0, 0) != LUA_OK)
        {
            std::string error = lua_tostring(lua, -1);
            lua_pop(lua, 1);
            return error;
        }
        return "";
    }
    /// What the recording functions received ("tag [text] number ..."), then forgets it.
    Log Calls()
    {
        Log calls;
        lua_getglobal(lua, "calls");
        const int count = static_cast<int>(lua_rawlen(lua, -1));
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(lua, -1, i);
            calls.push_back(lua_tostring(lua, -1));
            lua_pop(lua, 1);
        }
        lua_pop(lua, 1);
        Run("calls = {}");
        return calls;
    }
    /// The lines of `level` logged on `channel` since the last look at that channel.
    Log Lines(const char* channel, int level)
    {
        Log lines;
        for (const auto& entry : log.Entries())
            if (entry.channel == channel && entry.level == level)
                lines.push_back(entry.text);
        return lines;
    }

    TestSupport::LogCapture log;
    lua_State* lua = nullptr;
};

} // namespace HintTest
