#pragma once

#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/SmartBase.h"
#include "resources/ResourceFwd.h"

#include <vector>

namespace Resources::Library
{

// Drives one library and all its members to readiness, one step per frame. States: 0 failed (or no
// library), 1 loading the library, 2 library ready, 3 members acquired, 4 members deployed, 5 loaded.
// Progress is logged on "loader".
class Loader : public SmartBase::Atomic
{
  public:
    enum State : int
    {
        Failed = 0,
        LoadingLibrary = 1,
        LibraryReady = 2,
        MembersAcquired = 3,
        MembersDeployed = 4,
        Loaded = 5
    };

    /// State Failed for -1; otherwise LoadingLibrary followed by one Step at once.
    explicit Loader(ResourceId libraryId);

    void Step();

    ResourceId LibraryId() const
    {
        return m_libraryId;
    }
    int GetState() const
    {
        return m_state;
    }
    bool IsFinished() const
    {
        return m_state == Failed || m_state == Loaded;
    }

  private:
    ResourceId m_libraryId;
    int m_state;
};

using LoaderPtr = boost::intrusive_ptr<Loader>;

class ManagerListener
{
  public:
    virtual ~ManagerListener() = default;
    virtual void OnLibraryLoaded(int libraryId)
    {
        (void)libraryId;
    }
    virtual void OnLibraryFailed(int libraryId)
    {
        (void)libraryId;
    }
};

// Steps the library loaders once per frame (after the resource loader's pass) and tells its listeners when
// a library has loaded or failed. Owned by the resource loader service. Main thread.
class Manager : public Singleton<Manager, SingletonBehavior::DoNotSelfDestroy>,
                public ListenerContainer<ManagerListener>
{
  public:
    /// Ignores null and loaders already kept; a finished loader is reported at once and not kept.
    void AddLoader(const LoaderPtr& loader);
    /// Steps every kept loader; each that finishes is reported and dropped. Loaders added meanwhile are
    /// stepped in the same pass.
    void Update();
    /// Loaded or failed, to every listener in order; nothing for a loader without a valid library id.
    void Notify(const LoaderPtr& loader);

    const std::vector<LoaderPtr>& Loaders() const
    {
        return m_loaders;
    }

  private:
    friend class Singleton<Manager, SingletonBehavior::DoNotSelfDestroy>;
    Manager() = default;

    std::vector<LoaderPtr> m_loaders;
};

} // namespace Resources::Library
