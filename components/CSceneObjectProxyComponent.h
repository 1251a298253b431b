#pragma once

#include "components/CSceneObjectProxyComponentListener.h"
#include "components/IComponent.h"
#include "core/ListenerContainer.h"

#include <vector>

// "proxy.sceneobject": the part of a component tree through which the scene object owning the tree controls it.
// Its display part (render trait, mask 0x04; it draws nothing) passes its visibility and colour on to the entity's
// graphics components; its enabled state is that of the entity's active object; its listeners learn when it is
// reset (see CSceneObjectProxyComponentListener).
//
// The entity is the proxy's parent with all its descendants. The proxy collects three lists of targets from it
// when it is attached or detached and when a sibling comes or goes (changes deeper in the tree are seen only at the
// next such event): the graphics components (base type "graphics": sprites and animations), the item sprites
// ("graphics.sprite.item") and the active objects ("activeobject"). Detaching the proxy collects over its former
// entity, so a detached proxy keeps controlling that entity until it is attached elsewhere or destroyed.
//
// Parameters: "render-stage", "render-layer", "visible", "color", "z", "blendmode". Main thread only.
class CSceneObjectProxyComponent : public IComponentRenderTrait<CSceneObjectProxyComponent>,
                                   public IComponent<CSceneObjectProxyComponent>,
                                   public ListenerContainer<CSceneObjectProxyComponentListener>
{
  public:
    // The tree operations win over the display object's operations of the same names.
    using CComponent::Attach;
    using CComponent::Detach;
    using CComponent::Reattach;

    static const ComponentTypeId& StaticType();

    /// Lets go of every target.
    ~CSceneObjectProxyComponent() override;

    /// Tells every listener (OnProxyReset), then the common reset.
    void Reset() override;
    void OnAttach() override;
    void OnDetach() override;
    void OnSiblingAttached(CComponent* sibling) override;
    void OnSiblingDetached(CComponent* sibling) override;
    /// Draws nothing.
    void Render() override;
    /// Every graphics and item sprite target whose visibility differs takes the proxy's (its hook runs).
    void OnVisibilityChanged() override;
    /// Every graphics and item sprite target takes the proxy's colour (its hook runs when the colour changed).
    void OnColorChanged() override;

    /// The enabled flag of every active object target (stored directly, nobody is told).
    void SetEnabled(bool enabled);
    /// The enabled flag of the one active object target; false, logged at debug level, without target or with
    /// more than one.
    bool IsEnabled() const;

    using Targets = std::vector<CComponentPtr>;
    const Targets& GetGraphicsComponents() const
    {
        return m_graphics;
    }
    const Targets& GetItemSpriteComponents() const
    {
        return m_itemSprites;
    }
    const Targets& GetActiveObjects() const
    {
        return m_activeObjects;
    }

  private:
    /// Refills the three lists from the entity (emptied without parent).
    void CollectTargets();
    /// Calls apply(display) for each graphics and item sprite target with a display part, over a copy of the lists.
    template <class Apply> void ForEachDisplayTarget(Apply apply);

    Targets m_graphics;
    Targets m_itemSprites;
    Targets m_activeObjects;
};
