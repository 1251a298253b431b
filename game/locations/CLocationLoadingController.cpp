/*
 * Prepares switch targets one at a time across update ticks. RequestLoad queues a location in
 * m_pending. Update moves the front entry to m_loading, mounts its folder and its definition's
 * library through MountLocationFolder and LoadLocationDefinition, and then waits until the
 * location's context stops reporting loading. At that point it unmounts the folder, posts the
 * unmounted event, and lists the location in m_loaded only when its library loaded. m_folder
 * carries the mount point from the mount to its unmount. UnloadAll resets every context still held
 * and empties all three lists.
 */
#include "game/locations/CLocationLoadingController.h"

#include "core/Log.h"
#include "game/locations/CLocation.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/LocationDesc.h"
#include "game/locations/LocationSwitchEvents.h"
#include "resources/DataSource.h"
#include "resources/MountPoint.h"
#include "resources/ResourceManager.h"

#include <algorithm>

namespace
{
// Channel for every message logged from this file.
const char* const kChannel = "location.controller";

// Compares smart pointers, so two handles to the same location match; works on both the deque and
// the vector.
template <class List> bool Contains(const List& list, const CLocationPtr& location)
{
    return std::find(list.begin(), list.end(), location) != list.end();
}
} // namespace

CLocationLoadingController::CLocationLoadingController() = default;

CLocationLoadingController::~CLocationLoadingController()
{
    // At shutdown the update manager may already be gone, so only an existing one is left. Leaving
    // it before UnloadAll means no Update tick can run during the teardown.
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    UnloadAll();
}

void CLocationLoadingController::Initialize()
{
    // Update ticks start only once this is called.
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
}

bool CLocationLoadingController::RequestLoad(const CLocationPtr& location)
{
    // A location in any of the three states is not queued again, and the call still reports true.
    // Example: requesting A twice while A loads leaves m_pending empty.
    if (!location || location == m_loading || Contains(m_pending, location) || Contains(m_loaded, location))
        return true;
    // First in, first out: targets load in the order they were requested.
    m_pending.push_back(location);
    return true;
}

bool CLocationLoadingController::IsLoaded(const CLocationPtr& location) const
{
    return location && Contains(m_loaded, location);
}

void CLocationLoadingController::ForgetLoaded(const CLocationPtr& location)
{
    // Erase-remove does nothing when the location is absent; once removed, a later RequestLoad
    // queues the location again.
    m_loaded.erase(std::remove(m_loaded.begin(), m_loaded.end(), location), m_loaded.end());
}

bool CLocationLoadingController::IsPending(const CLocationPtr& location) const
{
    return location && (location == m_loading || Contains(m_pending, location));
}

void CLocationLoadingController::Update(float)
{
    // Only one location loads at a time; the next one starts only when m_loading is empty.
    if (!m_loading && !m_pending.empty())
    {
        m_loading = m_pending.front();
        m_pending.pop_front();
        // When the mount fails, the location leaves every list, so a later RequestLoad can queue
        // it again.
        if (!MountLocationFolder(m_loading))
            m_loading.reset();
    }
    // This runs in the same tick that started the location. A context that was reported at once
    // (library not registrable, or a loader that had already finished) is finished here without
    // waiting a tick.
    if (m_loading && !m_loading->GetContext().IsLoading())
    {
        // m_loading is cleared before the unmount and its event, and the copy keeps the location
        // held through them.
        const CLocationPtr done = m_loading;
        m_loading.reset();
        UnmountLocationFolder(done);
        // A failed library leaves the location in no list, so the next request loads it anew.
        if (done->GetContext().IsLoaded())
            m_loaded.push_back(done);
    }
}

void CLocationLoadingController::UnloadAll()
{
    const CLocationController* controller = CLocationController::InstancePointer();
    const CLocationPtr current = controller ? controller->GetCurrentLocation() : CLocationPtr();
    for (const CLocationPtr& location : m_loaded)
    {
        // A target already made current runs on its new library (no earlier one is kept for it any more).
        if (location == current && location->GetContext().GetKeptLibraries().empty())
            continue;
        // Destroys the new library unless it is locked. For a reload, the earlier library kept for
        // the running scene becomes the location's library again.
        location->GetContext().Reset();
    }
    m_loaded.clear();
    m_pending.clear();
    if (m_loading)
    {
        // The loading location is mid-mount: its new library goes too, and its folder, still in
        // m_folder, is unmounted just below.
        m_loading->GetContext().Reset();
        m_loading.reset();
    }
    // The folder would otherwise stay mounted for good.
    UnmountFolder();
}

bool CLocationLoadingController::MountLocationFolder(const CLocationPtr& location)
{
    // No location means nothing to mount, which counts as success.
    if (!location)
        return true;
    const LocationDesc* desc = location->GetDesc();
    DataSource* files = DataSource::Instance();
    // A description forgotten by a departed manager fails the same way as a folder that would not
    // mount.
    if (!desc || !files->Mount(desc->path))
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to mount location folder");
        return false;
    }
    // The newest mount point is the one just made: unmounting looks for that one, not for the first one
    // registered under the folder's name (which may be a lasting mount of the same folder).
    const std::vector<FileSystem::MountPointPtr> mounts = files->MountPoints();
    m_folder = mounts.empty() ? FileSystem::MountPointPtr() : mounts.back();
    if (!LoadLocationDefinition(location))
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to load location definition");
        // Lookups would go on finding the location's files.
        UnmountFolder();
        return false;
    }
    // Posted only after both the folder and the definition's library were mounted.
    PostLocationMountedEvent(location);
    return true;
}

bool CLocationLoadingController::LoadLocationDefinition(const CLocationPtr& location)
{
    const CLocationController* controller = CLocationController::InstancePointer();
    const CLocationPtr current = controller ? controller->GetCurrentLocation() : CLocationPtr();
    // The new library's names must not meet the current location's while it loads.
    if (current)
        Resources::Unpublish(current->GetContext().GetLibrary());
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    // A switch from a location to itself is a reload. The new library is mounted with keep set, so
    // it survives the unforced Unmount in the location's own detach, which destroys only the
    // earlier library that Mount set aside.
    const bool reload = switches && !switches->GetToName().Empty() && switches->GetFromName() == switches->GetToName();
    const bool mounted = location->GetContext().Mount(location->GetDesc()->definition, reload);
    // The current location's names are published again when no new library took their place.
    if (!mounted && current)
        Resources::Publish(current->GetContext().GetLibrary());
    return mounted;
}

bool CLocationLoadingController::UnmountFolder()
{
    // Nothing mounted by this controller counts as success.
    if (!m_folder)
        return true;
    const FileSystem::MountPointPtr folder = m_folder;
    // Cleared before the attempt, so a failed unmount is not tried again.
    m_folder.reset();
    DataSource* files = DataSource::InstancePointer();
    if (!files)
        return true;
    const std::vector<FileSystem::MountPointPtr> mounts = files->MountPoints();
    // The mount point was already removed elsewhere, which counts as a failure for the caller to
    // log.
    if (std::find(mounts.begin(), mounts.end(), folder) == mounts.end())
        return false;
    return files->Unmount(folder);
}

void CLocationLoadingController::UnmountLocationFolder(const CLocationPtr& location)
{
    if (!UnmountFolder())
        LogPrint(LOG_ERROR, kChannel, "Failed to unmount location folder");
    // Posted even when the unmount failed, so listeners see every mount paired with an unmount.
    PostLocationUnmountedEvent(location);
}
