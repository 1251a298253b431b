#include "scene/CSceneObjectManager.h"

#include "core/LivenessFlag.h"
#include "scene/OwnedSceneObjectPtr.h"

CSceneObjectManager* CSceneObjectManager::s_firstLive = nullptr;

CSceneObjectManager::CSceneObjectManager() : m_nextLive(s_firstLive)
{
    if (m_nextLive)
        m_nextLive->m_prevLive = this;
    s_firstLive = this;
}

CSceneObjectManager::~CSceneObjectManager()
{
    Close();
    // Only now: an owner letting go of an object while the registry closes must still find it.
    (m_prevLive ? m_prevLive->m_nextLive : s_firstLive) = m_nextLive;
    if (m_nextLive)
        m_nextLive->m_prevLive = m_prevLive;
}

void CSceneObjectManager::ReleaseOwned(CSceneObject* object)
{
    if (!object)
        return;
    object->m_handedOver = true;
    // First, calling nobody: a registry in a pass takes back a registration it queued (carried out later, it would
    // take in an object nobody owns any more: the flush at a pass's end leaves what was queued during its removals
    // for the next flush), queues the removal of a registered object and deletes it when it carries that out
    // (unless another registry holds it still); the others drop what they queued of it, as it will not be there.
    for (CSceneObjectManager* registry = s_firstLive; registry; registry = registry->m_nextLive)
    {
        if (registry->GetLockCount() > 0)
        {
            registry->WithdrawRegistration(object);
            registry->RemoveObject(object);
        }
        else
        {
            registry->ForgetPending(object);
        }
    }
    // Then the others let it go at once, the last of them deleting it unless one in a pass holds it. Their
    // listeners may change the set of registries, so the search starts again after each.
    const LivenessFlagPtr alive = object->GetLivenessFlag();
    while (alive->IsAlive())
    {
        CSceneObjectManager* holder = s_firstLive;
        while (holder && (holder->GetLockCount() > 0 || !holder->Contains(object)))
            holder = holder->m_nextLive;
        if (!holder)
            break;
        holder->RemoveObject(object);
    }
    if (alive->IsAlive() && !HeldByAny(object, nullptr))
        delete object;
}

void CSceneObjectManager::OnObjectRegistered(CSceneObject* object)
{
    object->SetFlag(SceneObjectFlag::Registered, true);
    object->OnRegistered();
}

void CSceneObjectManager::OnObjectUnregistered(CSceneObject* object)
{
    object->OnUnregistered();
    object->SetFlag(SceneObjectFlag::Registered, false);
    // An eternal object registered again later must not be taken out by a request of its former scene.
    object->SetFlag(SceneObjectFlag::RemovalRequested, false);
    // A handed-over object is everybody's until the last registry holding it lets it go.
    const bool kept = object->IsHandedOver() ? HeldByAny(object, this) : object->IsEternal() || object->IsEngineOwned();
    if (kept)
        return;
    ForgetPending(object);
    delete object;
}

bool CSceneObjectManager::HeldByAny(const CSceneObject* object, const CSceneObjectManager* except)
{
    for (const CSceneObjectManager* registry = s_firstLive; registry; registry = registry->m_nextLive)
        if (registry != except && registry->Holds(object))
            return true;
    return false;
}

void SceneObjectRelease::operator()(CSceneObject* object) const
{
    CSceneObjectManager::ReleaseOwned(object);
}

CSceneObject* FindSceneObject(Name name, const std::set<Name>& types,
                              const CGenericObjectManager<CSceneObject>& registry)
{
    if (types.empty())
        return registry.FindByName(name);
    if (types.size() == 1)
        return registry.FindByNameAndType(name, *types.begin());
    return registry.FindByNameInTypes(name, types);
}
