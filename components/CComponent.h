#pragma once

#include "components/ComponentIdentifier.h"
#include "components/Fwd.h"
#include "core/ParamFwd.h"
#include "core/SmartBase.h"

#include <cstdint>
#include <vector>

class ComponentReference;

// The counted base of every component: an identifier (type and path names), a trait mask fixed at
// construction, a link to the parent and owning references to the children in the order of attachment. Only the
// children are counted: a tree lives as long as its root is held, and dropping the root frees every member
// nobody else holds (a member held elsewhere stays, an orphan with its own subtree). A component is never its own
// ancestor: Attach refuses such a parent. Main thread only.
//
// Every tree operation keeps the components it works on alive until it returns, so a component may be detached
// even when its parent held the last reference to it.
class CComponent : public SmartBase::Simple, public ComponentIdentifier
{
  public:
    using ChildVector = std::vector<CComponentPtr>;

    /// Cuts every child's link to this component first, then lets the children go, last first: the others get
    /// OnSiblingDetached and the child OnDetach, with no parent to reach. Then clears the names.
    ~CComponent() override;
    CComponent(const CComponent&) = delete;
    CComponent& operator=(const CComponent&) = delete;

    /// Applies the keys the component knows; keys of the wrong kind and unknown keys are skipped.
    virtual bool SetParams(const ParamMap& params) = 0;
    /// Copies the static type into the identifier (IComponent<T>); holders of references bind their queries here.
    virtual void InitType()
    {
    }
    /// Runs once, after InitType, when the factory creates the component.
    virtual void OnCreate()
    {
    }
    /// Back to the unconfigured state: type, path and unique identity cleared without hooks (IComponent<T>).
    virtual void Reset()
    {
    }
    /// Takes the subtree apart: every child, last first, gets DetachChildren, Reset and is detached.
    virtual void DetachChildren();
    /// After the component got a parent.
    virtual void OnAttach()
    {
    }
    /// After the component left its parent's children (the parent is still set, except when it is going).
    virtual void OnDetach()
    {
    }
    virtual void OnChildAttached(CComponent* child);
    virtual void OnChildDetached(CComponent* child);
    virtual void OnSiblingAttached(CComponent* sibling);
    virtual void OnSiblingDetached(CComponent* sibling);
    virtual const ComponentTypeId& GetStaticType() const = 0;

    /// Detaches first, then joins `parent`'s children at the end, takes its path as base path and runs OnAttach.
    /// False, with the component detached, for a null parent; false with nothing changed for the component
    /// itself or one of its descendants.
    bool Attach(const CComponentPtr& parent);
    /// Leaves the parent (OnDetach runs) and takes an empty base path; false for an orphan.
    bool Detach();
    /// Detaches and attaches to the same parent again, which moves the component to the end of the children.
    void Reattach();
    /// Reattaches every child in turn, first to last: the order stays, every attach and detach hook runs.
    void ReattachChildren();
    /// Takes every child out, last first, as Detach does, but without this component's OnChildDetached.
    void ReleaseChildren();

    bool IsAttached() const
    {
        return m_parent != nullptr;
    }
    bool IsOrphan() const
    {
        return m_parent == nullptr;
    }
    /// A counted reference to the parent; null for an orphan and while the parent is being destroyed.
    CComponentPtr GetParent() const;
    const ChildVector& GetChildren() const
    {
        return m_children;
    }
    /// Releasing the last count first empties every reference that holds this component uncounted (see
    /// ComponentReference), so their holders are told while the whole component is still there.
    friend void intrusive_ptr_release(const CComponent* component)
    {
        if (component->RefCount() == 1 && !component->m_uncountedReferences.empty())
            const_cast<CComponent*>(component)->EmptyUncountedReferences();
        intrusive_ptr_release(static_cast<const SmartBase::Simple*>(component));
    }

    /// Whether `component` is this component or lies in its subtree.
    bool IsSelfOrAncestorOf(const CComponent* component) const;

    uint32_t GetTraits() const
    {
        return m_traits;
    }
    bool HasTraits(uint32_t bits) const
    {
        return (m_traits & bits) == bits;
    }

  protected:
    explicit CComponent(uint32_t traits) : m_traits(traits)
    {
    }

    /// A counted hold on this component for an operation whose hooks, listeners or scripts may drop its last
    /// other reference. Null for a component nobody has counted yet (freshly made, count 0): releasing a hold on
    /// it would delete it.
    CComponentPtr HoldSelf();

    /// Path propagation: every child, last first, whose base path differs from this path takes it, so a rename
    /// reaches every descendant. An override calls this one.
    void OnPathChanged() override;

  private:
    friend class ComponentReference;

    /// Empties every reference that holds this component uncounted, each told by OnTargetChanged.
    void EmptyUncountedReferences();
    /// After this component got or lost its parent: every reference the subtree owns counts its target or not as
    /// the tree now says. A count given up goes after the walk, so an ancestor that only such a reference kept
    /// is freed then (and its holders told), not midway.
    void RecountReferences();
    void RecountSubtreeReferences(std::vector<CComponentPtr>& released);
    /// On the parent: false when the child is present already; else appended, OnChildAttached, then
    /// OnSiblingAttached on the others.
    bool AddChild(CComponent* child);
    /// On the parent: false when absent; else erased, OnSiblingDetached on the others, then (when asked)
    /// OnChildDetached.
    bool RemoveChild(CComponent* child, bool notifyParent = true);
    /// The end of Detach once the parent let go of the child.
    void LeaveParent();
    /// Calls visit(child) for a snapshot of the children, last first, skipping any that left meanwhile; this
    /// component and the children are held for the walk.
    template <class Visit> void ForEachChildFromLast(Visit visit);

    const uint32_t m_traits;
    CComponent* m_parent = nullptr; // not counted: the parent holds this component
    ChildVector m_children;
    std::vector<ComponentReference*> m_uncountedReferences; // references holding this component uncounted
    std::vector<ComponentReference*> m_ownedReferences;     // references whose owner this component is
};
