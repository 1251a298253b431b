#pragma once

#include "components/CRenderSpriteComponent.h"
#include "components/IItemComponent.h"
#include "components/QueryComponentReference.h"

// "graphics.sprite.item": a sprite component drawing the view sprite of the current variant of the item held by
// an item component of its object (the path given by "item", else the first component of complete type "item"
// from the parent down). It looks the item up again when it is attached or detached and when "item" is set, and
// only then: a variant selected later shows once the component is attached again or given "item" (it keeps the
// old sprite meanwhile). Without item component, item or variant it draws nothing and keeps its resource name.
// "deftransform" starts false. Main thread only.
//
// Parameters: those of the sprite component, then "item" (name: the item component's path).
class CRenderItemComponent : public CRenderSpriteComponent
{
  public:
    static const ComponentTypeId& StaticType();
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }

    CRenderItemComponent();
    ~CRenderItemComponent() override;

    bool SetParams(const ParamMap& params) override;
    /// The common type, then the item reference bound to this component.
    void InitType() override;
    void OnAttach() override;
    void OnDetach() override;

    /// Resolves the item component again (attached) or drops it, then takes the sprite of its item's variant.
    void RefreshItem(bool attached);
    /// The item component bound; null without one.
    IItemComponent* GetItemComponent() const
    {
        return m_item.GetInterface();
    }

  private:
    QueryComponentInterfaceReference<IItemComponent> m_item;
};
