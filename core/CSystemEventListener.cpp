#include "core/CSystemEventListener.h"

#include "core/CSystemEventManager.h"

CSystemEventListener::CSystemEventListener(int32_t order) : m_order(order)
{
    Register();
}

CSystemEventListener::CSystemEventListener(bool registerNow, int32_t order) : m_order(order)
{
    if (registerNow)
        Register();
}

CSystemEventListener::~CSystemEventListener()
{
    // No manager (it was destroyed before us) means nothing links to us any more: do not create one.
    if (CSystemEventManager* manager = CSystemEventManager::InstancePointer())
        manager->RemoveListener(this);
    m_holder = nullptr;
    m_prev = nullptr;
    m_next = nullptr;
}

void CSystemEventListener::OnSystemEvent(SystemEvent&)
{
}

bool CSystemEventListener::Register()
{
    return CSystemEventManager::Instance()->AddListener(this);
}

bool CSystemEventListener::Unregister()
{
    return CSystemEventManager::Instance()->RemoveListener(this);
}
