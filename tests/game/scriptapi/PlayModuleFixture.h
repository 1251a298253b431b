#pragma once

// A script state opened with the module list filled as at start-up (the value bindings, HiddenObjectCollect and
// the game's rows) over a fixture of the play layer: the real inventory or hidden-object play. Code runs in the
// state directly, as an outermost call.
#include "bindings/ScriptBindings.h"
#include "core/CCustomEvent.h"
#include "game/scriptapi/GameScriptApi.h"
#include "game/scriptapi/SceneScriptApi.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaBindingSupport.h"
#include "script/ScriptModules.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace PlayScriptTest
{

template <class Base> class WithScripts : public Base
{
  protected:
    void SetUp() override
    {
        Base::SetUp();
        ScriptBindings::InstallValueModules();
        ScriptBindings::InstallHiddenObjectCollect();
        GameScriptApi::Install();
        ASSERT_NE(nullptr, State());
    }
    void TearDown() override
    {
        CLuaScriptSystem::DestroyInstance();
        ScriptModules::RestoreDefaults();
        SceneScriptApi::SetAddedObjectRecorder(nullptr);
        Base::TearDown();
        CCommonCustomEventSource::DestroyInstance(); // events the scripts posted go with it
    }

    static lua_State* State()
    {
        return CLuaScriptSystem::Instance()->GetState();
    }
    /// Runs `code`; false with the error in m_error when it fails.
    bool Run(const std::string& code)
    {
        lua_State* state = State();
        LuaBinding::CallScope scope;
        const int top = lua_gettop(state);
        if (luaL_loadbuffer(state, code.data(), code.size(), "=test") != LUA_OK || lua_pcall(state, 0, 0, 0) != LUA_OK)
        {
            const char* error = lua_tostring(state, -1);
            m_error = error ? error : "(no message)";
            lua_settop(state, top);
            return false;
        }
        return true;
    }
    /// tostring() of a Lua expression; "<error: ...>" when it fails.
    std::string Eval(const std::string& expression)
    {
        const bool ran = Run("result__ = tostring(" + expression + ")");
        if (!ran)
            return "<error: " + m_error + ">";
        lua_State* state = State();
        lua_getglobal(state, "result__");
        std::string result = lua_tostring(state, -1);
        lua_pop(state, 1);
        return result;
    }
    struct Case
    {
        const char* expression;
        const char* result;
    };
    void ExpectCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(c.result, Eval(c.expression));
        }
    }

    std::string m_error;
};

} // namespace PlayScriptTest
