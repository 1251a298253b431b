#pragma once

#include "core/CUpdateManager.h"
#include "core/Singleton.h"
#include "game/locations/Fwd.h"
#include "resources/Fwd.h"

#include <deque>
#include <vector>

// Prepares the targets of location switches, one at a time, over the game's update ticks: mounts the location's
// folder into the virtual file system, makes its library from its definition (the library manager loads it on the
// loader threads) and, once the library manager has reported the library, unmounts the folder again and lists the
// location as loaded when its library loaded. A location is in at most one of pending, loading and loaded.
// Messages go to "location.controller". Created and deleted by the location manager. Main thread only.
class CLocationLoadingController : public Singleton<CLocationLoadingController, SingletonBehavior::DoNotSelfDestroy>,
                                   public CUpdateUnit
{
  public:
    /// Leaves the update manager and unloads everything.
    ~CLocationLoadingController() override;
    /// Joins the update manager.
    void Initialize() override;

    /// Queues the location once; nothing for null, the location loading now, or one already loaded. True.
    bool RequestLoad(const CLocationPtr& location);
    bool IsLoaded(const CLocationPtr& location) const;
    void ForgetLoaded(const CLocationPtr& location);
    /// Loading now or waiting to.
    bool IsPending(const CLocationPtr& location) const;

    /// One tick: starts the next pending location when none is loading, finishes the loading one once its library
    /// was reported.
    void Update(float dt) override;

    /// Gives up every loaded and loading location: their new libraries are destroyed (unless locked; a location
    /// reloading itself gets its earlier one back) and the loading one's folder unmounted; the lists are emptied.
    /// A target already made current keeps the library it runs on.
    void UnloadAll();

    const CLocationPtr& GetLoading() const
    {
        return m_loading;
    }
    const std::deque<CLocationPtr>& GetPending() const
    {
        return m_pending;
    }
    const std::vector<CLocationPtr>& GetLoaded() const
    {
        return m_loaded;
    }

  private:
    friend class Singleton<CLocationLoadingController, SingletonBehavior::DoNotSelfDestroy>;
    CLocationLoadingController();

    bool MountLocationFolder(const CLocationPtr& location);
    bool LoadLocationDefinition(const CLocationPtr& location);
    /// Unmounts the folder this controller mounted (if it still is); false when that failed.
    bool UnmountFolder();
    void UnmountLocationFolder(const CLocationPtr& location);

    std::deque<CLocationPtr> m_pending;
    std::vector<CLocationPtr> m_loaded;
    CLocationPtr m_loading;
    FileSystem::MountPointPtr m_folder; // mounted for the loading location
};
