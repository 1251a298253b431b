#include "effects/CEffectGameTask.h"

#include "effects/CEffect.h"
#include "effects/CEffectManager.h"

const StringEdict<0>& CEffectGameTask::TypeName()
{
    static const StringEdict<0> s_name("EffectTask");
    return s_name;
}

CEffectGameTask::CEffectGameTask(CEffect* effect) : m_effect(effect)
{
}

CEffectGameTask::~CEffectGameTask()
{
    StopListening();
    if (!m_handedOver)
        delete m_effect;
}

const StringEdict<0>& CEffectGameTask::GetType() const
{
    return TypeName();
}

void CEffectGameTask::SetEffect(CEffect* effect)
{
    if (!m_handedOver && m_effect != effect)
        delete m_effect;
    m_effect = effect;
    m_finished = false;
    m_handedOver = false;
    m_removed = false;
}

void CEffectGameTask::OnEntry()
{
    CGameTask::OnEntry();
    CEffectManager* manager = CEffectManager::Instance();
    if (!m_listening)
        m_listening = manager->AddListener(this);
    PrepareEffect();
    if (m_handedOver)
        return;
    // Nothing would ever report a missing effect.
    if (!m_effect)
    {
        m_finished = true;
        return;
    }
    // Handed over before the call: a listener may remove the effect while it is being added, and that removal
    // must reach this task.
    m_handedOver = true;
    CEffect* effect = m_effect;
    // The manager refuses only an effect it holds already; it owns that one too.
    if (!manager->AddEffect(effect) && !m_removed && !manager->IsManaged(effect))
    {
        m_handedOver = false;
        m_finished = true;
    }
}

void CEffectGameTask::OnExit()
{
    StopListening();
    CGameTask::OnExit();
}

void CEffectGameTask::Update(float)
{
}

void CEffectGameTask::OnEffectFinished(CEffect* effect)
{
    if (effect && effect == m_effect && m_handedOver)
        m_finished = true;
}

void CEffectGameTask::OnEffectRemoved(CEffect* effect)
{
    if (!effect || effect != m_effect || !m_handedOver)
        return;
    m_removed = true;
    m_finished = true;
    m_effect = nullptr;
}

void CEffectGameTask::PrepareEffect()
{
}

void CEffectGameTask::StopListening()
{
    if (!m_listening)
        return;
    m_listening = false;
    if (CEffectManager* manager = CEffectManager::InstancePointer())
        manager->RemoveListener(this);
}
