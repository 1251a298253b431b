#include "game/locations/CLocationContext.h"

#include "resources/Entity.h"
#include "resources/LibraryHandler.h"
#include "resources/ResourceManager.h"
#include "scene/CGenericObjectManager.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

#include <algorithm>

namespace
{

/// Destroys the library entity unless it is locked (a locked one stays for whoever locked it).
void DestroyLibrary(Resources::ResourceId id)
{
    if (id == Resources::kNoResource)
        return;
    const Resources::EntityPtr entity = Resources::Find(id);
    if (entity && !entity->Has(Resources::EntityFlags::Locked))
        Resources::Destroy(entity);
}

} // namespace

CLocationContext::CLocationContext(Name location) : m_locationName(location), m_library(Resources::kNoResource)
{
    Resources::Library::Manager::Instance()->AddListener(this);
}

CLocationContext::~CLocationContext()
{
    if (Resources::Library::Manager* libraries = Resources::Library::Manager::InstancePointer())
        libraries->RemoveListener(this);
    m_recording = false;
    Unmount(true);
    Follow(nullptr);
}

bool CLocationContext::Mount(const std::string& definition, bool keep)
{
    if (m_library != Resources::kNoResource)
    {
        // A loaded library may still carry the location's running scene (a reload): it goes at the next
        // Unmount. One that never loaded serves nothing.
        if (m_loaded)
            m_kept.push_back(m_library);
        else
            DestroyLibrary(m_library);
    }
    const Resources::ResourceId id = Resources::RegisterLibrary(definition, Resources::kRegisterAlwaysNew);
    const Resources::Library::LoaderPtr loader(new Resources::Library::Loader(id));
    m_keep = keep;
    m_loaded = false;
    m_library = id;
    // The library manager reports nothing for a library that could not be registered: nothing is loading.
    m_loading = id != Resources::kNoResource;
    // A loader that has already finished reports here, at once.
    Resources::Library::Manager::Instance()->AddLoader(loader);
    return true;
}

void CLocationContext::Unmount(bool force)
{
    ReleaseRecordedObjects();
    DestroyKeptLibraries();
    if (m_keep && !force)
        m_keep = false;
    else
        DropLibrary();
    StopFollowingWhenIdle();
}

void CLocationContext::Reset()
{
    DestroyLibrary(m_library);
    m_library = Resources::kNoResource;
    m_loading = false;
    m_loaded = false;
    m_keep = false;
    if (m_kept.empty())
        return;
    m_library = m_kept.back();
    m_kept.pop_back();
    m_loaded = true;
    DestroyKeptLibraries();
}

void CLocationContext::BeginRecording()
{
    Follow(CSceneManager::CurrentObjectManager());
    m_recording = m_registry != nullptr;
}

void CLocationContext::EndRecording()
{
    m_recording = false;
    StopFollowingWhenIdle();
}

bool CLocationContext::AddSceneObject(CSceneObject* object)
{
    if (!object)
        return false;
    CSceneObjectRegistry* registry = CSceneManager::CurrentObjectManager();
    if (!registry)
        return false;
    Follow(registry);
    if (std::find(m_recorded.begin(), m_recorded.end(), object) == m_recorded.end())
        m_recorded.push_back(object);
    return true;
}

void CLocationContext::OnObjectRegistered(CSceneObject* object)
{
    if (m_recording && object && std::find(m_recorded.begin(), m_recorded.end(), object) == m_recorded.end())
        m_recorded.push_back(object);
}

void CLocationContext::OnObjectUnregistered(CSceneObject* object)
{
    m_recorded.erase(std::remove(m_recorded.begin(), m_recorded.end(), object), m_recorded.end());
    StopFollowingWhenIdle();
}

void CLocationContext::OnObjectManagerDestroyed(CSceneObjectRegistry* registry)
{
    if (registry != m_registry)
        return;
    // Every object has left it already; the registry must not be touched again.
    m_recorded.clear();
    m_registry = nullptr;
    m_recording = false;
}

void CLocationContext::OnLibraryLoaded(int libraryId)
{
    if (m_library == Resources::kNoResource || libraryId != static_cast<int>(m_library))
        return;
    m_loading = false;
    m_loaded = true;
}

void CLocationContext::OnLibraryFailed(int libraryId)
{
    if (m_library == Resources::kNoResource || libraryId != static_cast<int>(m_library))
        return;
    m_loading = false;
    m_loaded = false;
}

void CLocationContext::Follow(CSceneObjectRegistry* registry)
{
    if (registry == m_registry)
        return;
    if (m_registry)
    {
        // Objects of a registry left behind are that registry's to release.
        m_registry->RemoveListener(this);
        m_recorded.clear();
    }
    m_registry = registry;
    if (m_registry)
        m_registry->AddListener(this);
}

void CLocationContext::StopFollowingWhenIdle()
{
    if (m_registry && !m_recording && m_recorded.empty())
        Follow(nullptr);
}

void CLocationContext::ReleaseRecordedObjects()
{
    // One at a time: releasing one object may release others, which then leave the list themselves.
    while (!m_recorded.empty() && m_registry)
    {
        CSceneObject* object = m_recorded.back();
        m_recorded.pop_back();
        // Queued by the registry while it iterates.
        m_registry->UnregisterObject(object);
    }
    m_recorded.clear();
}

void CLocationContext::DestroyKeptLibraries()
{
    std::vector<Resources::ResourceId> kept;
    kept.swap(m_kept);
    for (Resources::ResourceId id : kept)
        DestroyLibrary(id);
}

void CLocationContext::DropLibrary()
{
    DestroyLibrary(m_library);
    m_library = Resources::kNoResource;
    m_loading = false;
    m_loaded = false;
    m_keep = false;
}
