#pragma once

// The sound, music and video scene objects in a scene of their own, over the real resources and the recording
// sound and graphics devices of the render tests.
#include "SceneFixture.h"
#include "core/CUpdateManager.h"
#include "media/CMusicPlayer.h"
#include "scene/CGameManagerListenerHub.h"
#include "scene/CLocationManagerListener.h"
#include "scene/SceneDocument.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

#include <memory>
#include <string>
#include <vector>

namespace SceneTest
{

// The scene manager and what the media objects reach through it, made for a test and gone before the resources.
class MediaScene
{
  public:
    MediaScene()
    {
        CSceneManager::Instance();
    }
    ~MediaScene()
    {
        CSceneManager::DestroyInstance();
        CSceneEventDispatcher::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
        CMusicPlayer::DestroyInstance();
        CGameTaskManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
    }
    MediaScene(const MediaScene&) = delete;
    MediaScene& operator=(const MediaScene&) = delete;

    /// Loads one "sceneObject" element of `type` with `params` into the scene; the registered object, as T.
    template <class T> static T* Load(const char* type, const std::string& params, const char* name = "media")
    {
        auto document = ParseXml(std::string("<sceneObject name=\"") + name + "\" type=\"" + type + "\">" + params +
                                 "</sceneObject>");
        CSceneObject* object = nullptr;
        EXPECT_TRUE(LoadSceneObject(document->RootElement(), object));
        return dynamic_cast<T*>(object);
    }

    /// Tells every location listener that a location's activation is over, as the location manager does.
    static void ActivationDone()
    {
        const std::vector<CLocationManagerListener*> listeners = CGameManagerListenerHub::KeptLocationListeners();
        for (CLocationManagerListener* listener : listeners)
            listener->OnLocationActivationDone(Name("location"));
    }

    static bool IsListening(CLocationManagerListener* listener)
    {
        const auto& listeners = CGameManagerListenerHub::KeptLocationListeners();
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }

    /// One game tick of the task manager (the music player's queue).
    static void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            CGameTaskManager::Instance()->Update(1.0f / 30.0f);
    }
};

/// The type's own properties as the handler writes them, written again after a new object read them: both texts.
inline std::pair<std::string, std::string> RoundTrip(const char* type, CSceneObject& original)
{
    CSceneObjectHandlerPtr handler = CSceneObjectHandlerManager::Instance()->FindHandler(Name(type));
    EXPECT_TRUE(handler);
    if (!handler)
        return {};
    TiXmlElement first("sceneObject");
    EXPECT_TRUE(handler->SaveProperties(&first, &original));
    std::unique_ptr<CSceneObject> copy = handler->Create(Name(type));
    EXPECT_TRUE(handler->LoadProperties(&first, copy.get()));
    TiXmlElement second("sceneObject");
    EXPECT_TRUE(handler->SaveProperties(&second, copy.get()));
    return {PrintXml(first), PrintXml(second)};
}

/// A "param" element.
inline std::string P(const char* name, const char* value)
{
    return std::string("<param name=\"") + name + "\" value=\"" + value + "\"/>";
}

} // namespace SceneTest
