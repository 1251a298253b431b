/*
 * Owns the effects and holds back list changes while it is busy. BusyScope sets m_updating, and
 * only the outermost scope carries out the queues as it ends. AddEffect and RemoveEffect queue
 * while the manager is busy. DoAddEffect and DoRemoveEffect open their own scope, so a change a
 * listener asks for during a notification waits until that notification is over. Update walks a
 * copy of the list and queues each finished effect; the queue is carried out when its scope ends.
 */
#include "effects/CEffectManager.h"

#include "effects/CEffect.h"

#include <algorithm>

class CEffectManager::BusyScope
{
  public:
    // A scope is outermost only when the manager was not already busy.
    explicit BusyScope(CEffectManager& manager) : m_manager(manager), m_outermost(!manager.m_updating)
    {
        m_manager.m_updating = true;
    }
    ~BusyScope()
    {
        if (!m_outermost)
            return;
        // The queues are carried out while m_updating is still true, so changes that listeners ask
        // for during the flush are queued again and picked up by FlushQueues' loop.
        m_manager.FlushQueues();
        m_manager.m_updating = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    CEffectManager& m_manager;
    bool m_outermost;
};

CEffectManager::~CEffectManager()
{
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    {
        // This carries out anything still queued before the list is emptied.
        BusyScope busy(*this);
    }
    // Removed one by one so that every listener (proxies, tasks) forgets its effect before it is deleted.
    while (!m_effects.empty())
    {
        // Each removal gets its own scope, so anything its listeners queue is carried out before
        // the next effect.
        BusyScope busy(*this);
        DoRemoveEffect(m_effects.back());
    }
}

void CEffectManager::Initialize()
{
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
}

bool CEffectManager::AddEffect(CEffect* effect)
{
    if (!effect)
        return false;
    if (!m_updating)
        return DoAddEffect(effect);
    m_pendingAdditions.push_back(effect);
    // The result is true even though DoAddEffect may later refuse the queued effect as a
    // duplicate.
    return true;
}

bool CEffectManager::RemoveEffect(CEffect* effect)
{
    if (!effect)
        return false;
    if (!m_updating)
        return DoRemoveEffect(effect);
    m_pendingRemovals.push_back(effect);
    return true;
}

bool CEffectManager::DoAddEffect(CEffect* effect)
{
    if (!effect || IsManaged(effect))
        return false;
    BusyScope busy(*this);
    if (effect->IsRenderable())
        effect->Attach();
    m_effects.push_back(effect);
    NotifyListeners([effect](CEffectManagerListener* listener) { listener->OnEffectAdded(effect); });
    return true;
}

bool CEffectManager::DoRemoveEffect(CEffect* effect)
{
    auto it = std::find(m_effects.begin(), m_effects.end(), effect);
    if (!effect || it == m_effects.end())
        return false;
    BusyScope busy(*this);
    if (effect->IsRenderable())
        effect->Detach();
    m_effects.erase(it);
    NotifyListeners([effect](CEffectManagerListener* listener) { listener->OnEffectRemoved(effect); });
    // The effect is deleted after the listeners are told but while still busy. A removal of it
    // that a listener queued later finds it absent, and DoRemoveEffect returns false.
    delete effect;
    return true;
}

void CEffectManager::Update(float dt)
{
    // A tick that starts while the manager is busy is skipped.
    if (m_updating)
        return;
    BusyScope busy(*this);
    // Nothing changes the list while the manager is busy but a direct DoRemoveEffect, which the check skips.
    const std::vector<CEffect*> effects = m_effects;
    for (CEffect* effect : effects)
    {
        // This skips an effect already removed earlier in this walk; the check compares pointers
        // only.
        if (!IsManaged(effect))
            continue;
        effect->Update(dt);
        if (!effect->IsFinished())
            continue;
        NotifyListeners([effect](CEffectManagerListener* listener) { listener->OnEffectFinished(effect); });
        // The effect is only queued: removing and deleting it wait until this tick's scope ends.
        m_pendingRemovals.push_back(effect);
    }
}

bool CEffectManager::IsManaged(const CEffect* effect) const
{
    return effect && std::find(m_effects.begin(), m_effects.end(), effect) != m_effects.end();
}

void CEffectManager::FlushQueues()
{
    // The outer loop repeats because listeners of a removal may queue new additions.
    while (!m_pendingAdditions.empty() || !m_pendingRemovals.empty())
    {
        while (!m_pendingAdditions.empty())
        {
            CEffect* effect = m_pendingAdditions.front();
            m_pendingAdditions.pop_front();
            DoAddEffect(effect);
        }
        while (!m_pendingRemovals.empty())
        {
            CEffect* effect = m_pendingRemovals.front();
            m_pendingRemovals.pop_front();
            DoRemoveEffect(effect);
        }
    }
}
