#pragma once

#include "components/CSceneObjectProxyComponentListener.h"
#include "components/Fwd.h"

#include <boost/intrusive_ptr.hpp>

// What a scene object that owns a component tree keeps of it: the root component (counted), the scene-object
// proxy component it hangs under the root, through which the component world tells it that the tree is being
// discarded, and the expendable flag, which says whether the tree is released (true, the default) or only taken
// out of the component managers when the owner is unregistered. The aggregate scene object and the triggers
// derive it. Main thread only.
class CAggregateSceneObjectBase : public CSceneObjectProxyComponentListener
{
  public:
    CAggregateSceneObjectBase();
    /// Releases a tree that still exists.
    ~CAggregateSceneObjectBase() override;
    CAggregateSceneObjectBase(const CAggregateSceneObjectBase&) = delete;
    CAggregateSceneObjectBase& operator=(const CAggregateSceneObjectBase&) = delete;

    /// The tree is discarded by someone else: the owner lets go of the proxy and the root (detaching nothing) and
    /// is marked expended.
    void OnProxyReset(CSceneObjectProxyComponent* proxy) override;

    /// Registers the tree with the global component manager.
    virtual void RegisterComponents();
    /// Releases the tree when expendable, else takes it out of the component managers.
    virtual void UnregisterComponents();
    /// Registers or unregisters the tree as the owner's own registration says; nothing here.
    virtual void SyncRegistration();
    /// The owner's tree was released or discarded; nothing here.
    virtual void MarkExpended();

    /// Makes `component` the root: the current tree is released, a proxy component named "sceneobjectproxy" is
    /// hung under the new root, then SyncRegistration. The root already held changes nothing; null leaves none.
    void SetComponent(const CComponentPtr& component);
    /// Takes the tree apart (out of the managers, children detached, root reset and detached), marks the owner
    /// expended and drops the root; nothing without a root.
    void ReleaseComponent();

    const CComponentPtr& GetComponent() const
    {
        return m_root;
    }
    /// The proxy under the root, or null.
    CSceneObjectProxyComponent* GetProxyComponent() const;
    bool IsExpendable() const
    {
        return m_expendable;
    }
    void SetExpendable(bool expendable)
    {
        m_expendable = expendable;
    }

  private:
    /// Leaves the proxy's listeners and drops it.
    void DropProxy();

    CComponentPtr m_root;
    boost::intrusive_ptr<CSceneObjectProxyComponent> m_proxy;
    bool m_expendable = true;
};
