#pragma once

#include "components/ComponentReference.h"
#include "components/IActiveObjectCallbackComponent.h"
#include "components/IActiveObjectComponent.h"
#include "components/IComponent.h"
#include "components/IEntityComponent.h"
#include "components/QueryComponentReference.h"

// "activeobject": makes its object hit-testable by the active-object controller. It binds its entity (the
// component at the path "target", else the first of base type "entity" from its parent down), whose hit body is
// tested and whose transform the drag behaviours move, and its callback component (the path "callback", else the
// first "activeobject.callback"), which it tells of enter, leave and focus. References are bound when the
// component is attached, dropped when it is detached or reset; adding or removing a callback component beside it
// rebinds the callback at once, while an entity added later is bound on the next attach, SetTarget or SetCallback
// of the same kind. No traits; main thread only.
//
// Parameters: "target", "callback", "cursor" (names), "priority" (int), "occluder", "dynamic", "enabled" (bools).
class CActiveObjectComponent : public IComponent<CActiveObjectComponent>, public IActiveObjectComponent
{
  public:
    static const ComponentTypeId& StaticType();

    CActiveObjectComponent();
    /// Unbinds everything.
    ~CActiveObjectComponent() override;

    bool SetParams(const ParamMap& params) override;
    /// The type, then the queries of both references (entity: base type "entity"; callback: complete type
    /// "activeobject.callback").
    void InitType() override;
    void Reset() override;
    void OnAttach() override;
    void OnDetach() override;
    void OnSiblingAttached(CComponent* sibling) override;
    void OnSiblingDetached(CComponent* sibling) override;

    /// The entity's path (leaf or complete); rebinds the entity at once when attached, else drops it.
    virtual void SetTarget(Name path);
    /// The callback component's path (leaf or complete); rebinds it the same way.
    virtual void SetCallback(Name path);

    IEntityComponent* GetEntity() const override
    {
        return m_entity.GetInterface();
    }
    ITransformComponent* GetTransform() const override
    {
        return m_transform.GetInterface();
    }
    IActiveObjectCallbackComponent* GetCallback() const override
    {
        return m_callbackInterface.GetInterface();
    }
    void OnMouseEnter(int32_t x, int32_t y) override;
    void OnMouseLeave(int32_t x, int32_t y) override;
    void OnFocusGain() override;
    void OnFocusLost() override;

  private:
    void BindTarget(bool attached);
    void BindCallback(bool attached);

    QueryComponentReference m_target;
    QueryComponentReference m_callback;
    ComponentInterfaceReference<IEntityComponent> m_entity;
    ComponentInterfaceReference<ITransformComponent> m_transform;
    ComponentInterfaceReference<IActiveObjectCallbackComponent> m_callbackInterface;
};
