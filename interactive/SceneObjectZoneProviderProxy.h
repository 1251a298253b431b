#pragma once

#include "particles/hgexParticleZoneProvider.h"
#include "scene/CGenericObjectManagerListener.h"
#include "scene/Fwd.h"

// A zone provider that takes its zone from a scene object and gives none once that object has left the registry:
// it listens to the registry current when it is made, and lets go of it when that registry is destroyed (its zone
// is then empty for good). Once its object has gone, an object of the same name registered later is not followed:
// the owner makes a new provider.
class SceneObjectZoneProviderProxy : public hgexParticleZoneProvider, public CGenericObjectManagerListener<CSceneObject>
{
  public:
    /// `subject` is watched and asked for the zone (null: no zone ever).
    explicit SceneObjectZoneProviderProxy(CSceneObject* subject);
    ~SceneObjectZoneProviderProxy() override;
    SceneObjectZoneProviderProxy(const SceneObjectZoneProviderProxy&) = delete;
    SceneObjectZoneProviderProxy& operator=(const SceneObjectZoneProviderProxy&) = delete;

    /// Null once the watched object is gone, else ResolveZone.
    CHitBody* GetZone() override;

    /// The watched object, null once it left.
    CSceneObject* GetWatched() const
    {
        return m_watched;
    }
    /// The provider gives no zone any more: the watched object was there and has gone (unregistered, or its
    /// registry destroyed), or the registry went before an object was found.
    bool HasLostSubject() const
    {
        return m_lost;
    }

    void OnObjectUnregistered(CSceneObject* object) override;
    void OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager) override;

  protected:
    /// The zone of the subject, which is still registered.
    virtual CHitBody* ResolveZone() = 0;
    /// Watches `subject` from now on; for a provider made without one (and not since cut off from its registry).
    void Watch(CSceneObject* subject);
    /// Whether a subject may still be taken up: none watched, none lost and the registry still there.
    bool IsAwaitingSubject() const
    {
        return !m_watched && !m_lost && m_registry;
    }

    CSceneObject* GetSubject() const
    {
        return m_subject;
    }

  private:
    void Lose();

    CSceneObject* m_watched;                                   // not owned
    CSceneObject* m_subject;                                   // not owned; only used while watched
    CGenericObjectManager<CSceneObject>* m_registry = nullptr; // not owned; null once destroyed
    bool m_lost = false;
};
