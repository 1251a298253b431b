#pragma once

// The script system over real raw-resource files in a temporary data folder, with helpers to run code.
#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/SettingsManager.h"
#include "resources/FileHeader.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaBindingSupport.h"
#include "script/ScriptHooks.h"
#include "script/ScriptModules.h"
#include "tests/resources/FileResourceFixture.h"

#include <lua.hpp>

#include <string>

class ScriptFixture : public FileResourceFixture
{
  protected:
    void SetUp() override
    {
        FileResourceFixture::SetUp();
        ClearSettings();
        m_system = CLuaScriptSystem::Instance();
        ASSERT_NE(nullptr, m_system->GetState());
    }
    void TearDown() override
    {
        CLuaScriptSystem::DestroyInstance();
        ScriptModules::RestoreDefaults();
        ScriptHooks::SetUserInterface({});
        ScriptHooks::SetPlay({});
        ClearSettings();
        FileResourceFixture::TearDown();
    }

    static void ClearSettings()
    {
        for (int32_t domain = Settings::SYSTEM; domain <= Settings::USER; ++domain)
            CSettingsManager::Instance()->GetSectionManager(domain).Clear();
    }

    lua_State* State() const
    {
        return m_system->GetState();
    }

    /// Writes `text` to `file` and registers, publishes and loads the "resource" `name` for it.
    Resources::EntityPtr AddScript(const std::string& name, const std::string& text, const std::string& file)
    {
        EXPECT_TRUE(TestSupport::WriteFile(m_folder / file, text));
        Resources::EntityPtr entity = MakeFile(Resources::kRawTypeId, name.c_str(), file.c_str(), true);
        EXPECT_TRUE(Resources::PublishEntity(entity));
        EXPECT_TRUE(Resources::Acquire(entity->Id()));
        return entity;
    }
    Resources::EntityPtr AddScript(const std::string& name, const std::string& text)
    {
        return AddScript(name, text, name + ".lua");
    }

    /// Runs `code` in the state as an outermost call into it (a reset asked for runs when it returns). False
    /// with the error in m_error when it fails.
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
        lua_State* state = State();
        const int top = lua_gettop(state);
        const std::string code = "return tostring(" + expression + ")";
        std::string result;
        if (luaL_loadbuffer(state, code.data(), code.size(), "=eval") != LUA_OK || lua_pcall(state, 0, 1, 0) != LUA_OK)
            result = std::string("<error: ") + lua_tostring(state, -1) + ">";
        else
            result = lua_tostring(state, -1);
        lua_settop(state, top);
        return result;
    }

    /// Log records at `level` on `channel`, in order.
    std::vector<std::string> Logged(const std::string& channel, int level) const
    {
        std::vector<std::string> texts;
        for (const auto& entry : m_log.Entries())
            if (entry.channel == channel && entry.level == level)
                texts.push_back(entry.text);
        return texts;
    }

    CLuaScriptSystem* m_system = nullptr;
    std::string m_error;
};
