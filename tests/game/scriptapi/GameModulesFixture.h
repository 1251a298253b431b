#pragma once

// The game's script modules over the real interface library and widget toolkit (see the interface tests' fixture),
// the recording sound and graphics devices and the script system with the value bindings, this library's rows and
// the game script systems. Chunks run in a protected call; Run answers the error's message, "" on success.
#include "bindings/ScriptBindings.h"
#include "devices/CGraphicsDevice.h"
#include "devices/CSoundDevice.h"
#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/dialogues/CSmartphoneModel.h"
#include "game/flow/GameFlowHooks.h"
#include "game/profiles/GameStateHooks.h"
#include "game/scriptapi/CDialogFactory.h"
#include "game/scriptapi/CGameScriptSystem.h"
#include "game/scriptapi/CLuaGameScriptSystem.h"
#include "game/scriptapi/GameScriptApi.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaBindingSupport.h"
#include "script/ScriptModules.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/media/FakeSoundDevice.h"
#include "tests/render/FakeDevice.h"
#include "tests/support/LogCapture.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace GameModulesTest
{

class GameModulesFixture : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        sound = new FakeSoundDevice();
        CSoundDevice::SetActiveDevice(sound);
        graphics = new FakeDevice();
        ASSERT_TRUE(CGraphicsDevice::SetActiveDevice(graphics));
        graphics->GetPresentation().SetDisplayMode(Graphics::DisplayMode{true, 1024, 768, 32});
        graphics->GetPresentation().DisplayModeValue().Commit();
        ScriptBindings::InstallValueModules();
        GameScriptApi::Install();
        GameScriptApi::RegisterDialogTypes();
        ASSERT_NE(State(), nullptr);
        CLuaGameScriptSystem::Instance();
        CGameScriptSystem::Instance();
    }
    void TearDown() override
    {
        CGameScriptSystem::DestroyInstance();
        CLuaGameScriptSystem::DestroyInstance();
        CLuaScriptSystem::DestroyInstance();
        ScriptModules::RestoreDefaults();
        CDialogFactory::DestroyInstance();
        CSmartphoneModel::DestroyInstance();
        CutsceneDialogSharedData::DestroyInstance();
        CCutsceneDialogsStorage::DestroyInstance();
        Game::AccessFlowHooks() = Game::FlowHooks();
        Game::AccessStateHooks() = Game::StateHooks();
        UiTest::UiTest::TearDown();
        CGraphicsDevice::SetActiveDevice(nullptr);
        CSoundDevice::SetActiveDevice(nullptr);
    }

    static lua_State* State()
    {
        return CLuaScriptSystem::Instance()->GetState();
    }

    /// Runs the chunk; "" when it succeeded, else the error's message.
    static std::string Run(const std::string& code)
    {
        lua_State* state = State();
        LuaBinding::CallScope scope;
        const int top = lua_gettop(state);
        std::string error;
        if (luaL_loadbuffer(state, code.data(), code.size(), "=test") != LUA_OK || lua_pcall(state, 0, 0, 0) != LUA_OK)
        {
            const char* message = lua_tostring(state, -1);
            error = message ? message : "(no message)";
        }
        lua_settop(state, top);
        return error;
    }

    /// tostring() of a Lua expression; "<error: ...>" when it fails.
    static std::string Eval(const std::string& expression)
    {
        lua_State* state = State();
        LuaBinding::CallScope scope;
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

    struct Case
    {
        const char* expression;
        const char* result;
    };
    static void ExpectCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(c.result, Eval(c.expression));
        }
    }

    FakeSoundDevice* sound = nullptr; // owned by the sound device registry
    FakeDevice* graphics = nullptr;   // owned by the graphics device registry
};

} // namespace GameModulesTest
