/*
 * Keeps a scene object's component tree and the proxy component that links it back. SetComponent
 * releases the old tree, hangs a proxy under the new root and syncs registration; ReleaseComponent
 * takes the tree fully apart; OnProxyReset lets go without taking anything apart. In each of these
 * paths and in the destructor, the proxy is dropped before the root.
 */
#include "interactive/CAggregateSceneObjectBase.h"

#include "components/CComponent.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/CSceneObjectProxyComponent.h"
#include "components/ComponentTypeId.h"

CAggregateSceneObjectBase::CAggregateSceneObjectBase() = default;

CAggregateSceneObjectBase::~CAggregateSceneObjectBase()
{
    // Inside the destructor, the MarkExpended call made by ReleaseComponent runs the base's empty
    // version, since the owner's part is already destroyed.
    ReleaseComponent();
    DropProxy();
    m_root.reset();
}

void CAggregateSceneObjectBase::OnProxyReset(CSceneObjectProxyComponent* proxy)
{
    // Reports from any other proxy, or a null one, are ignored.
    if (!proxy || proxy != m_proxy.get())
        return;
    DropProxy();
    MarkExpended();
    m_root.reset();
}

void CAggregateSceneObjectBase::RegisterComponents()
{
    if (m_root)
        CGlobalComponentManager::Instance()->RegisterComponentTree(m_root.get());
}

void CAggregateSceneObjectBase::UnregisterComponents()
{
    if (m_expendable)
        ReleaseComponent();
    else if (m_root)
        if (CGlobalComponentManager* manager = CGlobalComponentManager::InstancePointer())
            manager->UnregisterComponentTree(m_root.get());
}

void CAggregateSceneObjectBase::SyncRegistration()
{
}

void CAggregateSceneObjectBase::MarkExpended()
{
}

void CAggregateSceneObjectBase::SetComponent(const CComponentPtr& component)
{
    // Comparing first keeps a repeated call from releasing the very tree it is about to install.
    if (component == m_root)
        return;
    ReleaseComponent();
    m_root = component;
    if (!m_root)
        return;
    // A proxy is made only when none is held; if the factory yields something that is not a proxy
    // component, the root is still kept and synced without one.
    if (!m_proxy)
    {
        static const Name kProxyName("sceneobjectproxy");
        const CComponentPtr made =
            CComponentFactory::Instance()->CreateNamed(ComponentTypes::ProxySceneObject().GetFull(), kProxyName);
        m_proxy = dynamic_cast<CSceneObjectProxyComponent*>(made.get());
        if (m_proxy)
            m_proxy->AddListener(this);
    }
    if (m_proxy)
        m_proxy->Attach(m_root);
    SyncRegistration();
}

void CAggregateSceneObjectBase::ReleaseComponent()
{
    if (!m_root)
        return;
    // Held for the teardown; the proxy goes first, so that its reset below does not report the teardown back.
    const CComponentPtr root = m_root;
    DropProxy();
    // Out of the managers at once: the parts would otherwise stay in their managers (a sprite in its render
    // layer) until each is dropped on a later tick.
    if (CGlobalComponentManager* manager = CGlobalComponentManager::InstancePointer())
        manager->UnregisterComponentTree(root.get());
    root->DetachChildren();
    root->Reset();
    root->Detach();
    MarkExpended();
    m_root.reset();
}

CSceneObjectProxyComponent* CAggregateSceneObjectBase::GetProxyComponent() const
{
    return m_proxy.get();
}

void CAggregateSceneObjectBase::DropProxy()
{
    if (!m_proxy)
        return;
    m_proxy->RemoveListener(this);
    m_proxy.reset();
}
