#pragma once

#include "core/CTransformObject.h"
#include "scene/CGenericObject.h"
#include "scene/Fwd.h"

#include <cstdint>

/// The flag bits of a scene object.
enum class SceneObjectFlag : uint32_t
{
    Temporary = 1,        // left out when the scene is saved
    Eternal = 2,          // not deleted when unregistered; may be registered again in a later scene
    Registered = 4,       // set by the registry while the object is registered
    Slave = 8,            // neither updated by the registry nor attached to a render layer of its own
    RemovalRequested = 16 // unregistered by the registry right after its update in the current pass
};

// The base of every object that lives in a scene: a named, typed registry object placed in the transform tree,
// with flags and optional user data. Created by its type's handler or by game code; once registered it belongs
// to the scene-object registry, which deletes it on unregistration unless it is eternal. Main thread only.
class CSceneObject : public CGenericObject, public CTransformObject
{
  public:
    explicit CSceneObject(Name type);
    ~CSceneObject() override;

    /// The per-tick call of the registry; runs OnUpdate.
    virtual void Update(float dt);
    /// The registry took the object in (the registered flag is already set).
    virtual void OnRegistered();
    /// The registry let the object go (the registered flag is still set).
    virtual void OnUnregistered();
    virtual void OnUpdate(float dt);

    uint32_t GetFlags() const
    {
        return m_flags;
    }
    void SetFlags(uint32_t flags)
    {
        m_flags = flags;
    }
    bool HasFlag(SceneObjectFlag flag) const
    {
        return (m_flags & static_cast<uint32_t>(flag)) != 0;
    }
    void SetFlag(SceneObjectFlag flag, bool on);

    bool IsTemporary() const
    {
        return HasFlag(SceneObjectFlag::Temporary);
    }
    void SetTemporary(bool on)
    {
        SetFlag(SceneObjectFlag::Temporary, on);
    }
    bool IsEternal() const
    {
        return HasFlag(SceneObjectFlag::Eternal);
    }
    void SetEternal(bool on)
    {
        SetFlag(SceneObjectFlag::Eternal, on);
    }
    /// Engine code holds the object and deletes it itself: no registry deletes it, whatever the eternal flag says
    /// (scripts may write that one). Not a flag, so neither scripts nor saved scenes see or change it.
    bool IsEngineOwned() const
    {
        return m_engineOwned;
    }
    void SetEngineOwned(bool on)
    {
        m_engineOwned = on;
    }
    /// Its engine owner let it go while registries still held it (CSceneObjectManager::ReleaseOwned): the last of
    /// them to let it go deletes it, and no registry takes it in again.
    bool IsHandedOver() const
    {
        return m_handedOver;
    }
    bool IsRegistered() const
    {
        return HasFlag(SceneObjectFlag::Registered);
    }
    bool IsSlave() const
    {
        return HasFlag(SceneObjectFlag::Slave);
    }
    void SetSlave(bool on)
    {
        SetFlag(SceneObjectFlag::Slave, on);
    }
    bool IsRemovalRequested() const
    {
        return HasFlag(SceneObjectFlag::RemovalRequested);
    }
    /// Asks the registry to unregister the object at the end of its next update pass.
    void RequestRemoval()
    {
        SetFlag(SceneObjectFlag::RemovalRequested, true);
    }

    /// Takes a reference to the new user data and releases the old (null clears it).
    void SetUserData(const CSceneObjectElementUserDataPtr& userData);
    const CSceneObjectElementUserDataPtr& GetUserData() const
    {
        return m_userData;
    }

  private:
    friend class CSceneObjectManager; // hands the object over
    uint32_t m_flags = 0;
    bool m_engineOwned = false;
    bool m_handedOver = false;
    CSceneObjectElementUserDataPtr m_userData;
};
