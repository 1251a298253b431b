/*
 * Base behaviour of every scene object: Update forwards to the OnUpdate hook, the registration
 * hooks do nothing, and the flags are single bits set or cleared in one word.
 */
#include "scene/CSceneObject.h"

#include "scene/CSceneObjectElementUserData.h"

CSceneObject::CSceneObject(Name type) : CGenericObject(type)
{
}

CSceneObject::~CSceneObject()
{
    m_userData.reset();
}

void CSceneObject::Update(float dt)
{
    OnUpdate(dt);
}

void CSceneObject::OnRegistered()
{
}

void CSceneObject::OnUnregistered()
{
}

void CSceneObject::OnUpdate(float)
{
}

void CSceneObject::SetFlag(SceneObjectFlag flag, bool on)
{
    const uint32_t bit = static_cast<uint32_t>(flag);
    // Only the given bit changes: with flags 5 (Temporary and Registered), clearing Temporary
    // leaves 4.
    m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
}

void CSceneObject::SetUserData(const CSceneObjectElementUserDataPtr& userData)
{
    m_userData = userData;
}
