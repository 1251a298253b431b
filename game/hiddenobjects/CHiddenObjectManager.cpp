/*
 * Keeps one controller per hidden-object component of the top component context. Controllers are
 * indexed by component in a map and kept in registration order in a vector. Synchronize creates
 * controllers for new components whose item has a variant, skipping the scan while the component
 * manager's change count matches the stored version. Purge drops controllers whose component is
 * gone or orphaned. Registering and unregistering notify listeners, while Clear forgets everything
 * silently.
 */
#include "game/hiddenobjects/CHiddenObjectManager.h"

#include "components/CComponentManager.h"
#include "components/CGlobalComponentManager.h"
#include "components/IItem.h"
#include "core/Log.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"
#include "game/hiddenobjects/CHiddenObjectController.h"

#include <algorithm>

CHiddenObjectManager::CHiddenObjectManager() = default;

CHiddenObjectManager::~CHiddenObjectManager()
{
    Clear();
}

bool CHiddenObjectManager::Synchronize(bool force)
{
    CGlobalComponentManager* global = CGlobalComponentManager::InstancePointer();
    CGlobalComponentManager::Context* context = global ? global->GetTopContext() : nullptr;
    if (!context)
        return false;
    CComponentManager* components = context->GetManager(CHiddenObjectComponent::StaticType().GetFull());
    if (!components)
        return false;
    // Without force, an unchanged change count means no scan: e.g. version 7 and count 7 returns
    // false.
    if (!force && components->GetChangeCount() == m_version)
        return false;
    m_version = components->GetChangeCount();
    // Adding a controller changes nothing in the component manager, but walk a copy all the same.
    const std::vector<CComponentPtr> list = components->GetComponents();
    for (const CComponentPtr& component : list)
    {
        // Components of other classes in that manager are skipped by the dynamic_cast.
        CHiddenObjectComponentPtr hidden(dynamic_cast<CHiddenObjectComponent*>(component.get()));
        if (!hidden)
            continue;
        IItemComponent* items = hidden->GetItemComponent();
        IItem* item = items ? items->GetItem() : nullptr;
        // A component whose item has no variant yet gets no controller now; a later scan can still
        // add it.
        if (item && item->GetVariant())
            AddComponent(hidden);
    }
    return true;
}

void CHiddenObjectManager::Purge()
{
    std::vector<CHiddenObjectControllerPtr> gone;
    // Unregistering is deferred to a second pass, so the map changes during the loop only through
    // the iterator's own erase.
    for (auto it = m_byComponent.begin(); it != m_byComponent.end();)
    {
        const CHiddenObjectControllerPtr& controller = it->second;
        if (!controller->GetComponentRef())
        {
            LogPrint(LOG_DEBUG, "hiddenobject.controller", "controller is dead - invalid reference");
            gone.push_back(controller);
            // Erased here, by its entry: its key no longer finds it.
            it = m_byComponent.erase(it);
            continue;
        }
        // An orphaned component keeps its map entry here; UnregisterController erases it by key in
        // the second pass.
        if (controller->GetComponentRef()->IsOrphan())
            gone.push_back(controller);
        ++it;
    }
    for (const CHiddenObjectControllerPtr& controller : gone)
        UnregisterController(controller);
}

void CHiddenObjectManager::AddComponent(const CHiddenObjectComponentPtr& component)
{
    // The map key rejects a component that already has a controller. A failed Attach simply drops
    // the new controller, leaving nothing registered.
    if (!component || m_byComponent.count(component.get()))
        return;
    CHiddenObjectControllerPtr controller(new CHiddenObjectController());
    if (!controller->Attach(component))
        return;
    RegisterController(controller);
}

void CHiddenObjectManager::RegisterController(const CHiddenObjectControllerPtr& controller)
{
    if (!controller)
        return;
    // emplace leaves an existing entry for the same component untouched, and the find keeps the
    // vector free of duplicates.
    m_byComponent.emplace(controller->GetComponent(), controller);
    if (std::find(m_controllers.begin(), m_controllers.end(), controller) == m_controllers.end())
        m_controllers.push_back(controller);
    controller->SetStatus(Registered);
    NotifyListeners([&](CHiddenObjectManagerListener* listener) { listener->OnControllerAdded(controller); });
}

void CHiddenObjectManager::UnregisterController(const CHiddenObjectControllerPtr& controller)
{
    if (!controller)
        return;
    const CHiddenObjectControllerPtr hold = controller; // the containers may hold its last references
    auto entry = m_byComponent.find(hold->GetComponent());
    // The entry is erased only when it holds this controller, so another controller mapped under
    // the same component stays.
    if (entry != m_byComponent.end() && entry->second == hold)
        m_byComponent.erase(entry);
    m_controllers.erase(std::remove(m_controllers.begin(), m_controllers.end(), hold), m_controllers.end());
    // The status is set only when it differs, so a controller already Removed is not set again.
    if (hold->GetStatus() != Removed)
        hold->SetStatus(Removed);
    NotifyListeners([&](CHiddenObjectManagerListener* listener) { listener->OnControllerRemoved(hold); });
}

const CHiddenObjectControllerPtr& CHiddenObjectManager::FindController(const CHiddenObjectComponent* component) const
{
    // Returning a reference needs an object that outlives the call; this static null pointer
    // serves every miss.
    static const CHiddenObjectControllerPtr s_none;
    if (!component)
        return s_none;
    auto found = m_byComponent.find(component);
    return found == m_byComponent.end() ? s_none : found->second;
}

void CHiddenObjectManager::Clear()
{
    // With version 0, the next non-forced Synchronize scans unless the change count is also 0.
    m_version = 0;
    m_byComponent.clear();
    m_controllers.clear();
}
