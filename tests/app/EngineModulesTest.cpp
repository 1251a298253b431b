// The program's start-up fills the engine's tables from the libraries above the render layer, so that the game
// finds its component types, scene-object types and script classes.
#include "app/EngineModules.h"
#include "components/CComponent.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "core/CSystemEventManager.h"
#include "gui/xguiCursorManager.h"
#include "gui/xguiManager.h"
#include "scene/CGenericObjectHandler.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneManager.h"
#include "scene/ISoundEffectPlayer.h"
#include "script/CFrameworkScriptSystem.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaRuntime.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace
{

class EngineModulesTest : public ::testing::Test
{
  protected:
    // Uninstall comes first; then every singleton the install or the test made is destroyed, so
    // the next test starts from empty tables.
    void TearDown() override
    {
        EngineModules::Uninstall();
        CFrameworkScriptSystem::DestroyInstance();
        CLuaScriptSystem::DestroyInstance();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
        xguiManager::DestroyInstance();
        xguiCursorManager::DestroyInstance();
        CSystemEventManager::DestroyInstance();
    }

    /// The chunk's single result as text; "error: ..." when it fails.
    static std::string Eval(const std::string& expression)
    {
        // Wrapping the expression in tostring makes every result a string, so lua_tostring can
        // read the single value left on the stack.
        lua_State* state = CLuaScriptSystem::Instance()->GetLuaState();
        LuaBinding::CallScope scope;
        const std::string code = "return tostring(" + expression + ")";
        // A load or run error leaves its message on the stack; it is popped after copying so the
        // stack ends as it began.
        if (luaL_loadbuffer(state, code.data(), code.size(), "=test") != LUA_OK || lua_pcall(state, 0, 1, 0) != LUA_OK)
        {
            const std::string error = std::string("error: ") + lua_tostring(state, -1);
            lua_pop(state, 1);
            return error;
        }
        // The text is copied into a std::string before the pop, because lua_tostring's pointer is
        // valid only while the value stays on the stack.
        const std::string result = lua_tostring(state, -1);
        lua_pop(state, 1);
        return result;
    }
};

TEST_F(EngineModulesTest, StartUpFillsComponentSceneAndScriptTables)
{
    // Install fills the tables. Each name below is checked under SCOPED_TRACE, so a failure names
    // the type that was not registered.
    ASSERT_TRUE(EngineModules::Install());

    for (const char* type : {"activeobject", "activeobject.callback", "behavior.clickable", "entity.zone",
                             "graphics.sprite", "graphics.animation", "aggregate.puzzlepiece", "object", "destructor",
                             "proxy.sceneobject", "effect", "effect.sprite", "effect.sound", "effect.player"})
    {
        SCOPED_TRACE(type);
        const CComponentPtr component = CComponentFactory::Instance()->Create(Name(type));
        EXPECT_TRUE(component);
    }

    // The scene manager is made before the handler lookups, which must find every scene-object
    // type listed.
    CSceneManager::Instance();
    for (const char* type :
         {"sceneobject/sprite", "sceneobject/active/trigger", "sceneobject/active/sprite", "sceneobject/mouseshake",
          "sceneobject/aggregate", "sceneobject/animation/bones", "sceneobject/studiomodel",
          "sceneobject/particlesystem/emitter", "sceneobject/particlesystemx/emitter"})
    {
        SCOPED_TRACE(type);
        EXPECT_TRUE(CSceneObjectHandlerManager::Instance()->FindHandler(Name(type)));
    }

    // Both script systems are made so the Lua state holds the framework's bindings; Vector2(3, 4)
    // has length sqrt(9 + 16) = 5.
    CLuaScriptSystem::Instance();
    CFrameworkScriptSystem::Instance();
    EXPECT_EQ(Eval("Vector2(3, 4):Length()"), "5");
    EXPECT_EQ(Eval("type(RegisterTask)"), "function");
    EXPECT_EQ(Eval("type(HiddenObjectCollect)"), "function");
    EXPECT_EQ(Eval("type(HideUI)"), "function");

    // The scene's sounds play through the effect manager until the program takes the modules out again.
    EXPECT_NE(GetSoundEffectPlayer(), nullptr);
    EngineModules::Uninstall();
    EXPECT_EQ(GetSoundEffectPlayer(), nullptr);
}

} // namespace
