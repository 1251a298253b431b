#pragma once

#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "scene/CEffectManagerListener.h"
#include "scene/CLocationManagerListener.h"
#include "scene/CSceneEventDispatcherListener.h"
#include "scene/CSceneRegistryFollower.h"
#include "scene/Fwd.h"

#include <cstdint>

// Gathers the events scene scripts react to and passes each to its scene-event listeners (not owned, in order of
// adding). It forwards the location manager's and the effect manager's notices and the registrations of the
// current scene; it follows the scene manager's context, so that it hears the old scene's objects leave and then
// the new scene's arrive. The other events are fired through it by their sources (the Fire operations). Every
// walk reads the listener list again after each call. Created by the game application and deleted by it
// (DestroyInstance). Main thread only.
class CSceneEventDispatcher : public Singleton<CSceneEventDispatcher, SingletonBehavior::DoNotSelfDestroy>,
                              public ListenerContainer<CSceneEventDispatcherListener>,
                              public CEffectManagerListener,
                              public CLocationManagerListener,
                              public CSceneRegistryFollower
{
  public:
    ~CSceneEventDispatcher() override;
    void Initialize() override
    {
        Init();
    }

    /// Joins the location and effect managers' listeners and the scene manager's, and listens to the current
    /// scene's registry.
    void Init();

    // The object events stop at the first listener after which the object no longer lives.

    /// -1 unless a listener answers; the last answer wins.
    int32_t FireHintActivate(CSceneObject* object);
    void FireLocationHiddenComplete(const Name& location);
    void FireHiddenCollect(const Name& name);
    void FireHiddenClickActive(const Name& name, int32_t a, int32_t b, int32_t c);
    void FireObjectEnter(CSceneObject* object, int32_t x, int32_t y);
    void FireObjectLeave(CSceneObject* object, int32_t x, int32_t y);
    void FireObjectActivate(CSceneObject* object, int32_t x, int32_t y, int32_t button);
    void FireObjectKeyDown(CSceneObject* object, int32_t a, int32_t b);
    void FireObjectKeyUp(CSceneObject* object, int32_t a, int32_t b);

    /// The registry listened to; null when it went and no context followed.
    CGenericObjectManager<CSceneObject>* GetObjectManager() const
    {
        return GetFollowedRegistry();
    }

    void OnEffectAdded(CEffect* effect) override;
    void OnEffectRemoved(CEffect* effect) override;
    void OnEffectFinished(CEffect* effect) override;
    void OnObjectRegistered(CSceneObject* object) override;
    void OnObjectUnregistered(CSceneObject* object) override;
    void OnLocationActivated(const Name& location) override;
    void OnLocationLeaving(const Name& location) override;
    void OnLocationSaving(const Name& location) override;
    void OnLocationRestored(const Name& location) override;

  private:
    friend class Singleton<CSceneEventDispatcher, SingletonBehavior::DoNotSelfDestroy>;
    CSceneEventDispatcher() = default;

    template <class Fn> void Notify(Fn&& fn);
    /// Notify, while `object` (null: none) lives.
    template <class Fn> void NotifyAbout(CSceneObject* object, Fn&& fn);
};
