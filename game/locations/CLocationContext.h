#pragma once

#include "core/StringEdict.h"
#include "resources/LibraryLoader.h"
#include "resources/ResourceFwd.h"
#include "scene/CGenericObjectManagerListener.h"
#include "scene/Fwd.h"

#include <string>
#include <vector>

// What a location brings into the game: the resource library made from its definition while it loads, the state
// the library manager reports for it, and the scene objects its scene created (and those scripts added), which
// leave the scene again when the location is released.
//
// The context follows the registry its objects live in for as long as it holds any, and drops an object the
// registry unregisters, so that releasing them never touches an object that is gone. A library replaced by a
// new Mount (a location reloading itself) is kept until the next Unmount, which destroys it; a kept library
// survives exactly one unforced Unmount. Main thread only.
class CLocationContext : public CGenericObjectManagerListener<CSceneObject>, public Resources::Library::ManagerListener
{
  public:
    explicit CLocationContext(Name location);
    /// Leaves the library manager and the registry, then unmounts with force.
    ~CLocationContext() override;
    CLocationContext(const CLocationContext&) = delete;
    CLocationContext& operator=(const CLocationContext&) = delete;

    /// Registers a new library for the definition document and hands its loader to the library manager; the
    /// loading flag stays set until the manager reports the library (at once when it cannot be registered).
    /// A library the context still held is kept until the next Unmount when it had loaded, and destroyed at once
    /// when it had not. `keep`: the new library survives the next unforced Unmount. Always true.
    bool Mount(const std::string& definition, bool keep);
    /// Takes the recorded objects out of the scene, destroys every kept earlier library, then the library itself
    /// unless it is kept and `force` is clear (the keep ends there).
    void Unmount(bool force);
    /// Gives up a library mounted for a switch that will not happen: it is destroyed (unless locked), and an
    /// earlier library kept for the location's running scene becomes its library again; the recorded objects
    /// stay.
    void Reset();

    /// Records every object the current scene registers from now on, until EndRecording.
    void BeginRecording();
    void EndRecording();
    /// An object a script added to the scene while the location was current; false for null, true when recorded
    /// or already in the list.
    bool AddSceneObject(CSceneObject* object);

    Name GetLocationName() const
    {
        return m_locationName;
    }
    /// The library entity's id, -1 when none.
    Resources::ResourceId GetLibrary() const
    {
        return m_library;
    }
    bool IsLoading() const
    {
        return m_loading;
    }
    bool IsLoaded() const
    {
        return m_loaded;
    }
    bool IsKept() const
    {
        return m_keep;
    }
    bool IsRecording() const
    {
        return m_recording;
    }
    /// Earlier libraries waiting for the next Unmount.
    const std::vector<Resources::ResourceId>& GetKeptLibraries() const
    {
        return m_kept;
    }
    const std::vector<CSceneObject*>& GetRecordedObjects() const
    {
        return m_recorded;
    }

    void OnObjectRegistered(CSceneObject* object) override;
    void OnObjectUnregistered(CSceneObject* object) override;
    void OnObjectManagerDestroyed(CSceneObjectRegistry* registry) override;

    void OnLibraryLoaded(int libraryId) override;
    void OnLibraryFailed(int libraryId) override;

  private:
    /// Starts following `registry` (stops following any other one first).
    void Follow(CSceneObjectRegistry* registry);
    /// Stops following when nothing ties the context to its registry any more.
    void StopFollowingWhenIdle();
    void ReleaseRecordedObjects();
    void DestroyKeptLibraries();
    /// Destroys the library (unless locked) and clears the flags.
    void DropLibrary();

    std::vector<CSceneObject*> m_recorded;      // registered in m_registry; dropped as they leave it
    CSceneObjectRegistry* m_registry = nullptr; // followed, not owned
    Name m_locationName;
    Resources::ResourceId m_library;
    std::vector<Resources::ResourceId> m_kept;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_keep = false;
    bool m_recording = false;
};
