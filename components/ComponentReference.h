#pragma once

#include "components/CComponent.h"

#include <vector>

// A hold on a component that a component keeps for a collaborator. Assigning replaces the target and runs
// OnTargetChanged; Clear does the same with null, but only when there is a target. The reference classes are
// plain members of the component that holds them, their owner.
//
// The hold is counted, except on the owner itself or one of its ancestors: those hold the owner, so counting them
// would keep a dropped tree alive. Such a target is held uncounted and, should it go first (its holder may
// outlive it, held elsewhere), empties the reference and runs OnTargetChanged as it goes. A reference without an
// owner always counts. The choice follows the tree: the owner lists its references, and attaching or detaching a
// component decides again for every reference its subtree owns (the only ones whose targets can change from
// ancestor to not, or back). An owner that goes before its reference leaves it without owner.
class ComponentReference
{
  public:
    ComponentReference() = default;
    virtual ~ComponentReference();
    ComponentReference(const ComponentReference&) = delete;
    ComponentReference& operator=(const ComponentReference&) = delete;

    const CComponentPtr& GetTarget() const
    {
        return m_target;
    }
    bool HasTarget() const
    {
        return m_target != nullptr;
    }
    /// The component that holds this reference (not counted); null for none.
    CComponent* GetOwner() const
    {
        return m_owner;
    }
    /// Binds the reference to `owner`, which decides from then on whether a target is counted.
    void SetOwner(CComponent* owner);
    /// Replaces the target (null allowed), then OnTargetChanged.
    void Assign(const CComponentPtr& target);
    /// Null target and OnTargetChanged, unless the target is null already.
    void Clear()
    {
        if (m_target)
            Assign(nullptr);
    }

  protected:
    virtual void OnTargetChanged()
    {
    }

  private:
    friend class CComponent;

    /// Whether `target` is the owner or one of its ancestors, and so must not be counted.
    bool IsAboveOwner(const CComponent* target) const;
    void Hold(const CComponentPtr& target);
    void LetGo();
    /// Counts the target or stops counting it as the tree now says, without changing it (no OnTargetChanged). A
    /// count given up is moved into `released`, for the caller to let go once it may free components.
    void Recount(std::vector<CComponentPtr>& released);
    /// The target is going: empties the reference without touching its count, then OnTargetChanged.
    void LoseTarget();

    CComponentPtr m_target;        // counted unless m_uncounted
    bool m_uncounted = false;      // the target is the owner or an ancestor, and lists this reference
    CComponent* m_owner = nullptr; // the holder, which lists this reference while it lives; not counted
};

/// Keeps the target of the reference class Base cast to the interface I (null when the target is none or no I).
template <class I, class Base> class ComponentInterfaceCast : public Base
{
  public:
    ~ComponentInterfaceCast() override
    {
        m_interface = nullptr;
    }
    /// The cached interface.
    I* GetInterface() const
    {
        return m_interface;
    }

  protected:
    void OnTargetChanged() override
    {
        m_interface = dynamic_cast<I*>(this->GetTarget().get());
    }

  private:
    I* m_interface = nullptr; // the target's interface, not counted
};

/// A reference that also keeps its target cast to the interface I.
template <class I> class ComponentInterfaceReference : public ComponentInterfaceCast<I, ComponentReference>
{
};
