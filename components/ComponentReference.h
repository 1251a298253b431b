#pragma once

#include "components/CComponent.h"

// A counted hold on a component that a component keeps for a collaborator. Assigning replaces the target and
// runs OnTargetChanged; Clear does the same with null, but only when there is a target. The reference classes
// are plain members of the component that holds them.
class ComponentReference
{
  public:
    ComponentReference() = default;
    virtual ~ComponentReference() = default;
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
    /// Replaces the target (null allowed), then OnTargetChanged.
    void Assign(const CComponentPtr& target)
    {
        m_target = target;
        OnTargetChanged();
    }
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

    CComponentPtr m_target;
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
        m_interface = dynamic_cast<I*>(this->m_target.get());
    }

  private:
    I* m_interface = nullptr; // the target's interface, not counted
};

/// A reference that also keeps its target cast to the interface I.
template <class I> class ComponentInterfaceReference : public ComponentInterfaceCast<I, ComponentReference>
{
};

/// A reference that knows the component holding it; that component is the origin of its queries.
class OwnedComponentReference : public ComponentReference
{
  public:
    CComponent* GetOwner() const
    {
        return m_owner;
    }

  protected:
    CComponent* m_owner = nullptr; // the holder, which outlives the reference; not counted
};
