#pragma once

// The game's hint layer over the interface fixture: the game hint system over the real hint core (made before the
// task manager, as the game makes them), the effect manager, a Lua state whose recording functions write what they
// receive into the global table `calls`, and every log line captured. The hint core's document helpers (P, Block,
// Stage, Def) come along.
#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/SettingsSection.h"
#include "effects/CEffectManager.h"
#include "game/hints/CHintProtoStorage.h"
#include "game/hints/CHintSystem.h"
#include "game/locations/CLocationManager.h"
#include "game/profiles/GameProfile.h"
#include "game/screens/CGameHintSystem.h"
#include "game/screens/CHintBar.h"
#include "resources/DocumentIO.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaRuntime.h"
#include "tests/game/hints/HintFixture.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace GameHintTest
{

using Log = std::vector<std::string>;

class GameHintFixture : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        // In the game's order: the hint system updates before the task manager that runs the hints' stages.
        CGameTaskManager::DestroyInstance();
        CGameHintSystem::Instance();
        CGameTaskManager::Instance();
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
        CGameTaskManager::DestroyInstance();
        if (CSceneManager* scenes = CSceneManager::InstancePointer())
            scenes->GetObjectManager()->UnregisterAll();
        CGameHintSystem::DestroyInstance();
        CHintSystem::DestroyInstance();
        CHintBar::DestroyInstance();
        CEffectManager::DestroyInstance();
        CSceneEventDispatcher::DestroyInstance();
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
        Game::Profile::DestroyInstance();
        CLocationManager::DestroyInstance();
        CLuaScriptSystem::DestroyInstance();
        CSettingsManager::DestroyInstance();
        UiTest::UiTest::TearDown();
    }

    using UiTest::UiTest::Tick;
    /// `count` ticks of `dt`.
    void Tick(float dt, int count)
    {
        for (int i = 0; i < count; ++i)
            Tick(dt);
    }
    static CGameHintSystem& GameHints()
    {
        return *CGameHintSystem::Instance();
    }
    /// Adds the prototypes of a "hint-def" document holding `hints`.
    static void Define(const std::string& hints)
    {
        TiXmlDocument document;
        const std::string text = "<hints>" + hints + "</hints>" + std::string(4, '\0');
        ParseDocumentText(document, text.c_str());
        ASSERT_FALSE(document.Error()) << text;
        CHintProtoStorage::Instance()->LoadPrototypes(document.RootElement(), false);
    }
    static Settings::Section& HintSettings()
    {
        return *CSettingsManager::Instance()->ObtainSection(Name("hint"), Settings::USER);
    }
    static void SetDifficulty(int difficulty)
    {
        Game::Profile::Instance()->SetDifficulty(difficulty);
    }
    static void Show(const char* dispatcher, const char* prototype, const char* name = nullptr)
    {
        HintEvents::PostShowHintEvent(
            HintEvents::HintEvent{Name(dispatcher), Name(prototype), Name(name ? name : prototype)});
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
    /// The lines of `level` logged on `channel`.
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

} // namespace GameHintTest
