/*
 * Drives resource libraries to readiness and reports the outcome. A Loader moves one library
 * through its states: it requests acquire and deploy of the library until its status is Ready,
 * then polls member acquisition and deployment, then member readiness. Each Step reads the
 * library's status afresh, so the loader keeps no resource state of its own beyond its stage. The
 * Manager keeps unfinished loaders, steps each on Update, and tells its listeners once a loader
 * has loaded or failed before dropping it.
 */
#include "resources/LibraryLoader.h"

#include "core/ListenerWalk.h"
#include "core/Log.h"
#include "resources/Entity.h"
#include "resources/LibraryHandler.h"
#include "resources/ResourceManager.h"

#include <algorithm>

namespace Resources::Library
{
namespace
{
const char* const kChannel = "loader";
}

// Because the first Step runs here, a loader can already be finished when it reaches AddLoader,
// which then reports it at once.
Loader::Loader(ResourceId libraryId)
    : m_libraryId(libraryId), m_state(libraryId == kNoResource ? Failed : LoadingLibrary)
{
    if (m_state != Failed)
        Step();
}

void Loader::Step()
{
    if (IsFinished())
        return;
    // The name is read before the status check so that the failure message can still name the
    // library; it is rebuilt on every step.
    const std::string name = GetName(Find(m_libraryId)).str();
    const Status status = GetLibraryStatus(m_libraryId);
    // This holds at every stage, so a loader already past LoadingLibrary still fails if the id
    // stops naming a library.
    if (status == Status::Invalid)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to load library (\"%s\")", name.c_str());
        m_state = Failed;
        return;
    }
    if (m_state == LoadingLibrary)
    {
        if (status != Status::Ready)
        {
            // These are requested again on each step until the status is Ready.
            Acquire(m_libraryId);
            Deploy(m_libraryId);
            return;
        }
        LogPrint(LOG_TRACE, kChannel, "Library ready (\"%s\")", name.c_str());
        m_state = LibraryReady;
    }
    // The stages fall through, so a single step can go from LoadingLibrary to Loaded when
    // everything is already done.
    if (m_state == LibraryReady || m_state == MembersAcquired)
    {
        // Both run every step, so members loaded early deploy while others still load.
        const bool acquired = AllLibraryMembersAcquired(m_libraryId);
        const bool deployed = AllLibraryMembersDeployed(m_libraryId);
        if (m_state == LibraryReady && acquired)
        {
            LogPrint(LOG_TRACE, kChannel, "Library members acquired (\"%s\")", name.c_str());
            m_state = MembersAcquired;
        }
        if (m_state == MembersAcquired && deployed)
            LogPrint(LOG_TRACE, kChannel, "Library members deployed (\"%s\")", name.c_str());
        // Both flags must hold in the same step: acquired true with deployed false stays in
        // MembersAcquired, and a later step with both true moves on.
        if (acquired && deployed)
            m_state = MembersDeployed;
    }
    // Members that failed do not count against readiness, so a loader can reach Loaded with failed
    // members.
    if (m_state == MembersDeployed && AllLibraryMembersReady(m_libraryId))
    {
        LogPrint(LOG_TRACE, kChannel, "Library loaded (\"%s\")", name.c_str());
        m_state = Loaded;
    }
}

void Manager::AddLoader(const LoaderPtr& loader)
{
    if (!loader || std::find(m_loaders.begin(), m_loaders.end(), loader) != m_loaders.end())
        return;
    if (loader->IsFinished())
    {
        Notify(loader);
        return;
    }
    m_loaders.push_back(loader);
}

void Manager::Update()
{
    // i advances only for unfinished loaders; erasing keeps i at the next loader.
    for (size_t i = 0; i < m_loaders.size();)
    {
        const LoaderPtr loader = m_loaders[i]; // a listener may add loaders, moving the vector
        loader->Step();
        if (!loader->IsFinished())
        {
            ++i;
            continue;
        }
        Notify(loader);
        m_loaders.erase(m_loaders.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Manager::Notify(const LoaderPtr& loader)
{
    // An id whose type lies outside the known types is dropped without any notice.
    if (!loader || loader->LibraryId() == kNoResource || TypeOf(loader->LibraryId()) >= kTypeCount)
        return;
    const int id = static_cast<int>(loader->LibraryId());
    const bool loaded = loader->GetState() == Loader::Loaded;
    // Listeners leave during a notice (the bootstrapper, once its libraries are settled) and join during one (a
    // location's context): each one present is told once, none skipped.
    WalkListeners(m_listeners, [loaded, id](ManagerListener* listener) {
        if (loaded)
            listener->OnLibraryLoaded(id);
        else
            listener->OnLibraryFailed(id);
    });
}

} // namespace Resources::Library
