// The script functions DisableUI, EnableUI, HideUI and ShowUI reach the widget toolkit through the hooks the
// program installs at start-up.
#include "app/UserInterfaceHooks.h"
#include "core/CSystemEventManager.h"
#include "gui/xguiController.h"
#include "gui/xguiCursorManager.h"
#include "gui/xguiManager.h"
#include "gui/xguiWidget.h"
#include "script/CFrameworkScriptSystem.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaRuntime.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace
{

// Makes the Lua and framework script systems before each test. After each test it removes the
// hooks and destroys the toolkit and event singletons, so the next test starts without a toolkit.
class UserInterfaceHooksTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CLuaScriptSystem::Instance();
        CFrameworkScriptSystem::Instance();
    }
    void TearDown() override
    {
        // The hooks are removed first, before the singletons they reach are destroyed below.
        UserInterfaceHooks::Uninstall();
        CFrameworkScriptSystem::DestroyInstance();
        CLuaScriptSystem::DestroyInstance();
        xguiManager::DestroyInstance();
        xguiCursorManager::DestroyInstance();
        CSystemEventManager::DestroyInstance();
    }

    /// Runs a chunk in the script state as an outermost call; false with the error text in `error`.
    bool Run(const std::string& code)
    {
        lua_State* state = CLuaScriptSystem::Instance()->GetLuaState();
        LuaBinding::CallScope scope;
        // A failed load skips the call, and either failure leaves one error value on the stack,
        // which is read and then popped.
        if (luaL_loadbuffer(state, code.data(), code.size(), "=test") == LUA_OK && lua_pcall(state, 0, 0, 0) == LUA_OK)
            return true;
        // `lua_tostring` gives null when the error value is neither a string nor a number, hence
        // the fallback text.
        const char* text = lua_tostring(state, -1);
        error = text ? text : "(no message)";
        lua_pop(state, 1);
        return false;
    }

    std::string error;
};

} // namespace

TEST_F(UserInterfaceHooksTest, ScriptFunctionsReachTheToolkitOnceInstalled)
{
    ASSERT_TRUE(Run("HideUI() DisableUI()")) << error;
    // Before `Install` the calls still succeed, but the toolkit singleton is never created.
    EXPECT_EQ(xguiManager::InstancePointer(), nullptr) << "without the hooks the functions do nothing";

    UserInterfaceHooks::Install();
    ASSERT_TRUE(Run("HideUI()")) << error;
    ASSERT_NE(xguiManager::InstancePointer(), nullptr) << "the toolkit is made on demand";
    xguiWidget* root = xguiController::Instance()->GetRootWidget();
    EXPECT_FALSE(root->IsVisible());
    ASSERT_TRUE(Run("HideUI() ShowUI()")) << error;
    EXPECT_TRUE(root->IsVisible());

    // Two `DisableUI` calls are undone by a single `EnableUI`, so the calls are not counted.
    ASSERT_TRUE(Run("DisableUI() DisableUI()")) << error;
    EXPECT_FALSE(xguiController::Instance()->IsRegistered());
    ASSERT_TRUE(Run("EnableUI()")) << error;
    EXPECT_TRUE(xguiController::Instance()->IsRegistered());

    UserInterfaceHooks::Uninstall();
    ASSERT_TRUE(Run("HideUI()")) << error;
    // `root` is still usable here because the managers are destroyed only in `TearDown`, and it
    // stays visible once the hooks are gone.
    EXPECT_TRUE(root->IsVisible());
}
