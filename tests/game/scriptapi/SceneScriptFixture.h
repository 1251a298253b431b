#pragma once

// The scene script module over a real scene: the scene manager and its registry with the handlers of both
// scene-object libraries and the component types they build on, the resource types (textures, sprites, animations,
// string tables, sounds) over a temporary data folder, the recording sound device, video clips made at test time,
// and the script system with the value bindings and this library's rows. Chunks run as "resource" resources through
// ExecuteScript, as the game runs its scripts.
#include "bindings/ScriptBindings.h"
#include "components/ActiveObjectComponents.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentTypeTable.h"
#include "components/EntityComponents.h"
#include "components/ObjectComponents.h"
#include "components/RenderComponents.h"
#include "core/CUpdateManager.h"
#include "core/Log.h"
#include "game/scriptapi/GameScriptApi.h"
#include "game/scriptapi/SceneScriptApi.h"
#include "interactive/CInventoryListenerList.h"
#include "interactive/ExtendedSceneObjects.h"
#include "media/CMusicPlayer.h"
#include "media/SoundResource.h"
#include "resources/FileHeader.h"
#include "resources/ResourceManager.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneObjectManager.h"
#include "scene/SceneDocument.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaBindingSupport.h"
#include "script/ScriptModules.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h" // complete for CGameTaskManager::Instance
#include "tests/media/FakeSoundDevice.h"
#include "tests/media/VideoFixture.h"
#include "tests/scene/SceneTypesFixture.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace SceneScriptTest
{

class SceneScriptFixture : public SceneTest::SceneOver<VideoFixture>
{
  protected:
    void SetUp() override
    {
        SceneTest::SceneOver<VideoFixture>::SetUp();
        RegisterSoundResourceHandlers();
        sound = new FakeSoundDevice();
        CSoundDevice::SetActiveDevice(sound);
        TestSupport::WriteFile(folder.Path() + "/good.ogg", "OggS and the rest");
        ComponentTypeTable::ClearCreators();
        ASSERT_TRUE(RegisterEntityComponents());
        ASSERT_TRUE(RegisterActiveObjectComponents());
        ASSERT_TRUE(RegisterRenderComponents());
        ASSERT_TRUE(RegisterObjectComponents());
        ASSERT_TRUE(RegisterExtendedSceneObjects());
        CSceneEventDispatcher::Instance();
        ScriptBindings::InstallValueModules();
        GameScriptApi::Install();
        ASSERT_NE(nullptr, State());
    }
    void TearDown() override
    {
        // Objects the scripts still own go with the state, before the scene, its components and the resources.
        CLuaScriptSystem::DestroyInstance();
        ScriptModules::RestoreDefaults();
        SceneScriptApi::SetAddedObjectRecorder(nullptr);
        CSceneManager::DestroyInstance();
        CSceneEventDispatcher::DestroyInstance();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        UnregisterExtendedSceneObjects();
        CInventoryListenerList::DestroyInstance();
        CMusicPlayer::DestroyInstance();
        CGameTaskManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        SceneTest::SceneOver<VideoFixture>::TearDown();
        CSoundDevice::SetActiveDevice(nullptr);
        CSoundDevice::SetSoundLookup(nullptr);
    }

    static lua_State* State()
    {
        return CLuaScriptSystem::Instance()->GetState();
    }
    static CSceneObjectManager& Registry()
    {
        return *CSceneManager::Instance()->GetObjectManager();
    }
    /// Registers the object with the scene, named when `name` is given; the object.
    template <class T> static T* Add(T* object, const char* name = nullptr)
    {
        if (name)
            object->SetName(Name(name));
        EXPECT_TRUE(Registry().AddObject(object));
        return object;
    }
    /// Loads one "sceneObject" element of `type` with `params` into the scene; the registered object as T.
    template <class T> static T* Load(const char* type, const char* name, const std::string& params)
    {
        const auto document = SceneTest::ParseXml(SceneTest::Object(type, name, params));
        CSceneObject* object = nullptr;
        EXPECT_TRUE(LoadSceneObject(document->RootElement(), object)) << type;
        return dynamic_cast<T*>(object);
    }
    /// Makes the object the script global `name`, as its own class (also a class the scripts do not know).
    template <class T> static void SetGlobal(const char* name, T* object)
    {
        luabind::globals(State())[name] = LuaBinding::Borrow(object);
    }
    /// Waits until the named resources of the type are ready.
    static bool WaitReady(int type, std::initializer_list<const char*> names)
    {
        return PumpUntil([&] {
            for (const char* name : names)
                if (Resources::GetStatus(Named(type, name)) != Resources::Status::Ready)
                    return false;
            return true;
        });
    }

    /// Runs `code` as a script resource through ExecuteScript; false with the error's message in m_error.
    bool Run(const std::string& code)
    {
        const std::string name = "chunk" + std::to_string(++m_chunks);
        const std::string file = "chunks/" + name + ".lua";
        EXPECT_TRUE(TestSupport::WriteFile(folder.Path() + "/" + file, code));
        Resources::EntityPtr entity = Resources::Create(Resources::kRawTypeId);
        ResourceName resourceName;
        Resources::MakeName(name.c_str(), resourceName);
        Resources::SetName(entity, resourceName);
        auto& header = dynamic_cast<Resources::FileHeader&>(*entity->HeaderPart());
        header.SetFileName(file.c_str());
        header.immediate = true;
        EXPECT_TRUE(Resources::PublishEntity(entity));
        EXPECT_TRUE(Resources::Acquire(entity->Id()));
        const size_t logged = log.Entries().size();
        if (CLuaScriptSystem::Instance()->ExecuteScript(resourceName))
            return true;
        m_error = "(nothing logged)";
        const std::string marker = "): ";
        for (size_t i = logged; i < log.Entries().size(); ++i)
        {
            const std::string& text = log.Entries()[i].text;
            if (text.rfind("Failed to execute script", 0) == 0 && text.find(marker) != std::string::npos)
                m_error = text.substr(text.find(marker) + marker.size());
        }
        return false;
    }

    /// Runs code that must fail; its error message.
    std::string ErrorOf(const std::string& code)
    {
        EXPECT_FALSE(Run(code)) << code;
        return m_error;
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
    /// Evaluates every expression and compares its tostring() with the expected text.
    static void ExpectCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(c.result, Eval(c.expression));
        }
    }

    /// Log records at `level` on `channel`, in order.
    std::vector<std::string> Logged(const std::string& channel, int level) const
    {
        std::vector<std::string> texts;
        for (const auto& entry : log.Entries())
            if (entry.channel == channel && entry.level == level)
                texts.push_back(entry.text);
        return texts;
    }

    FakeSoundDevice* sound = nullptr; // owned by the sound device registry
    std::string m_error;

  private:
    int m_chunks = 0;
};

/// A scene object of any type key, named.
inline CSceneObject* Plain(const char* name, const char* type = "test/plain")
{
    auto* object = new CSceneObject(Name(type));
    object->SetName(Name(name));
    return object;
}

} // namespace SceneScriptTest
