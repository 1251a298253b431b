#include "effects/CEffectProxySceneObject.h"

#include "effects/CEffectManager.h"

Name CEffectProxySceneObject::TypeKey()
{
    static const Name s_key("sceneobject/effect/proxy");
    return s_key;
}

CEffectProxySceneObject::CEffectProxySceneObject(CEffect* effect) : CSceneObject(TypeKey()), m_effect(effect)
{
    SetTemporary(true);
    CEffectManager::Instance()->AddListener(this);
}

CEffectProxySceneObject::~CEffectProxySceneObject()
{
    // The manager may be gone at shut-down; its teardown told every listener of its effects' removal.
    if (CEffectManager* manager = CEffectManager::InstancePointer())
        manager->RemoveListener(this);
    RemoveEffect();
}

void CEffectProxySceneObject::OnUnregistered()
{
    RemoveEffect();
    CSceneObject::OnUnregistered();
}

void CEffectProxySceneObject::OnEffectRemoved(CEffect* effect)
{
    if (!effect || effect != m_effect)
        return;
    m_effect = nullptr;
    RequestRemoval();
}

void CEffectProxySceneObject::RemoveEffect()
{
    // Forgotten first: the removal tells this proxy too.
    CEffect* effect = m_effect;
    m_effect = nullptr;
    if (!effect)
        return;
    if (CEffectManager* manager = CEffectManager::InstancePointer())
        manager->RemoveEffect(effect);
}
