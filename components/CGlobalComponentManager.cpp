/*
 * Keeps the registered manager creators and a stack of contexts. Each context owns one manager for
 * every type that was registered when the context was pushed. PushContext creates the managers in
 * the order of GetOrderedTypes and listens to each one, so every addition and removal reaches the
 * global listeners. Path lookups and updates walk the contexts from the top down for the depth
 * asked. Tree registration recurses over copies of the child vectors.
 */
#include "components/CGlobalComponentManager.h"

#include "components/CComponent.h"
#include "components/ComponentTypeId.h"
#include "components/ComponentTypeTable.h"

#include <algorithm>

CGlobalComponentManager::Context::~Context()
{
    // Last made, first gone; each manager releases its components without telling anyone.
    m_byType.clear();
    m_managers.clear();
    // The lookup tables are emptied first, so nothing that asks this context during a manager's
    // teardown finds a manager. Each manager is taken off m_owned before it is deleted.
    while (!m_owned.empty())
    {
        std::unique_ptr<CComponentManager> manager = std::move(m_owned.back());
        m_owned.pop_back();
    }
}

bool CGlobalComponentManager::Context::AddManager(Name type, CComponentManager* manager)
{
    // Ownership is taken before the checks, so the caller must not use the pointer after a false
    // result.
    std::unique_ptr<CComponentManager> owned(manager);
    if (!manager || type.Empty() || m_byType.count(type) != 0)
        return false;
    m_byType.emplace(type, manager);
    m_managers.push_back(manager);
    m_owned.push_back(std::move(owned));
    return true;
}

CComponentManager* CGlobalComponentManager::Context::GetManager(Name type) const
{
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

CGlobalComponentManager::~CGlobalComponentManager()
{
    // A context held elsewhere must not keep telling a manager that is gone.
    for (const ContextPtr& context : m_contexts)
        for (CComponentManager* manager : context->GetManagers())
            manager->RemoveListener(this);
    // The top context is released first; a context that is held elsewhere outlives this loop.
    while (!m_contexts.empty())
        m_contexts.pop_back();
}

void CGlobalComponentManager::Init()
{
    for (const ComponentTypeTable::Entry& entry : ComponentTypeTable::Entries())
        if (entry.managerCreator)
            RegisterType(entry.type().GetFull(), entry.managerCreator);
}

bool CGlobalComponentManager::RegisterType(Name type, Creator creator)
{
    if (!RegisterCreator(type, std::move(creator)))
        return false;
    // Replacing a creator keeps the type at its first position in the order.
    if (std::find(m_typeNames.begin(), m_typeNames.end(), type) == m_typeNames.end())
        m_typeNames.push_back(type);
    return true;
}

std::vector<Name> CGlobalComponentManager::GetOrderedTypes() const
{
    std::vector<Name> ordered;
    // Duplicates are skipped, and so are listed types without a registered creator; for example, a
    // ManagerOrder type that was never registered gets no manager.
    auto take = [&](Name type) {
        if (IsRegistered(type) && std::find(ordered.begin(), ordered.end(), type) == ordered.end())
            ordered.push_back(type);
    };
    for (Name type : ComponentTypes::ManagerOrder())
        take(type);
    for (Name type : m_typeNames)
        take(type);
    // Creators entered through the plain factory interface, by handle.
    for (const auto& creator : GetCreators())
        take(creator.first);
    return ordered;
}

void CGlobalComponentManager::PushContext()
{
    const ContextPtr context(new Context());
    for (Name type : GetOrderedTypes())
    {
        // A null manager leaves the type without a manager in this context, so GetManager returns
        // null for it.
        CComponentManager* manager = Create(type);
        if (!manager)
            continue;
        manager->AddListener(this);
        context->AddManager(type, manager);
    }
    // The context becomes the top only once it is complete.
    m_contexts.push_back(context);
}

CComponentManager* CGlobalComponentManager::GetManager(Name type) const
{
    const Context* top = GetTopContext();
    return top ? top->GetManager(type) : nullptr;
}

void CGlobalComponentManager::RegisterComponentTree(CComponent* component)
{
    if (!component)
        return;
    if (m_contexts.empty())
        PushContext();
    if (CComponentManager* manager = GetManager(component->GetType()))
        manager->Add(component);
    // A copy is used because Add may run listeners that change the children; the copy also keeps
    // each child counted during its recursion.
    const CComponent::ChildVector children = component->GetChildren();
    for (const CComponentPtr& child : children)
        RegisterComponentTree(child.get());
}

void CGlobalComponentManager::UnregisterComponentTree(CComponent* component)
{
    if (!component || m_contexts.empty())
        return;
    const CComponent::ChildVector children = component->GetChildren();
    for (const CComponentPtr& child : children)
        UnregisterComponentTree(child.get());
    if (CComponentManager* manager = GetManager(component->GetType()))
        manager->Remove(component);
}

size_t CGlobalComponentManager::ContextsFor(int depth) const
{
    const size_t count = m_contexts.size();
    // With three contexts, depth 2 gives 2, and depth 0 or 5 gives 3.
    return depth < 1 || static_cast<size_t>(depth) > count ? count : static_cast<size_t>(depth);
}

CComponentPtr CGlobalComponentManager::FindComponent(Name path, int depth) const
{
    const size_t count = ContextsFor(depth);
    for (size_t i = 0; i < count; ++i)
        for (CComponentManager* manager : m_contexts[m_contexts.size() - 1 - i]->GetManagers())
            if (CComponentPtr found = manager->FindByPath(path))
                return found;
    return nullptr;
}

void CGlobalComponentManager::Update(float dt, int depth)
{
    const size_t count = ContextsFor(depth);
    // The count is fixed before the loop; comparing with the current size as well stops the loop
    // if there are fewer contexts after an update.
    for (size_t i = 0; i < count && i < m_contexts.size(); ++i)
    {
        // The counted copy keeps the context alive while its managers update.
        const ContextPtr context = m_contexts[m_contexts.size() - 1 - i];
        for (CComponentManager* manager : context->GetManagers())
            manager->Update(dt);
    }
}

void CGlobalComponentManager::OnComponentAdded(const CComponentPtr& component)
{
    // The component is passed on unchanged, so global listeners hear every type from every
    // context's managers.
    NotifyListeners([&](CComponentManagerListener* listener) { listener->OnComponentAdded(component); });
}

void CGlobalComponentManager::OnComponentRemoved(const CComponentPtr& component)
{
    NotifyListeners([&](CComponentManagerListener* listener) { listener->OnComponentRemoved(component); });
}
