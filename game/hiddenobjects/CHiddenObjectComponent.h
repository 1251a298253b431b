#pragma once

#include "components/IActiveObjectBehaviorComponent.h"
#include "components/IActiveObjectCallbackComponent.h"
#include "components/IActiveObjectCallbackComponentNotify.h"
#include "components/IActiveObjectComponent.h"
#include "components/IComponent.h"
#include "components/IItemComponent.h"
#include "components/QueryComponentReference.h"
#include "core/ListenerContainer.h"
#include "game/hiddenobjects/CHiddenObjectComponentListener.h"

// "item.hiddenobject": the hidden-object part of an "aggregate.hiddenobject". It finds its siblings of complete
// types "activeobject", "activeobject.callback", "behavior.clickable" and "item", listens to the callback
// component while attached, and passes each click on its own active object to its listeners (the object's
// controller). It reads no parameters and has no traits. Main thread only.
class CHiddenObjectComponent : public IComponent<CHiddenObjectComponent>,
                               public ListenerContainer<CHiddenObjectComponentListener>,
                               public IActiveObjectCallbackComponentNotify
{
  public:
    static const ComponentTypeId& StaticType();

    CHiddenObjectComponent() = default;
    ~CHiddenObjectComponent() override;

    bool SetParams(const ParamMap& params) override;
    /// The type, then the four sibling queries.
    void InitType() override;
    void Reset() override;
    /// Resolves the siblings and joins the callback component's listeners.
    void OnAttach() override;
    void OnDetach() override;

    void OnMouseClick(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override;

    // The siblings, resolved again when their queries changed; null when missing.
    IActiveObjectComponent* GetActiveObject()
    {
        return m_activeObject.Get();
    }
    IActiveObjectCallbackComponent* GetCallback()
    {
        return m_callback.Get();
    }
    IActiveObjectBehaviorComponent* GetBehavior()
    {
        return m_behavior.Get();
    }
    IItemComponent* GetItemComponent()
    {
        return m_itemComponent.Get();
    }
    /// The active object's component (counted), for whoever needs its entity; null without one.
    const CComponentPtr& GetActiveObjectRef() const
    {
        return m_activeObject.GetTarget();
    }

  private:
    /// Leaves the callback component (when joined), then drops the four references.
    void Release();

    QueryComponentInterfaceReference<IActiveObjectComponent> m_activeObject;
    QueryComponentInterfaceReference<IActiveObjectCallbackComponent> m_callback;
    QueryComponentInterfaceReference<IActiveObjectBehaviorComponent> m_behavior;
    QueryComponentInterfaceReference<IItemComponent> m_itemComponent;
    // The callback component listened to, held until this component leaves it, so that it is left even when the
    // query has moved on to another one meanwhile.
    CComponentPtr m_joinedComponent;
    IActiveObjectCallbackComponent* m_joined = nullptr; // the interface of m_joinedComponent
};
