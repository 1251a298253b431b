#pragma once

#include "components/IComponent.h"
#include "components/IDebugViewComponent.h"
#include "components/IEntityComponent.h"
#include "components/QueryComponentReference.h"
#include "render/DebugDisplayList.h"

#include <cstdint>

// "debug.view.entity": shows the hit body of an entity of its object (the path "target", else the first of base
// type "entity" from the parent down): a white outline per shape, drawn by the primitive manager and moved with
// the body every tick, and the body's pixel mask as a sprite in the view's colour (green, alpha 64 by default),
// blend mode and depth (0 by default). The view follows a replaced or dropped hit body of its entity at the next
// tick or frame. Update and render traits; main thread only.
//
// Parameters: the render trait's ("render-stage", "render-layer", "visible", "color", "z", "blendmode"), then
// "target" (name).
class CEntityDebugViewComponent : public IComponentRenderTrait<CEntityDebugViewComponent>,
                                  public IComponentUpdateTrait<CEntityDebugViewComponent>,
                                  public IComponent<CEntityDebugViewComponent>,
                                  public IDebugViewComponent
{
  public:
    // The tree operations win over the display object's operations of the same names.
    using CComponent::Attach;
    using CComponent::Detach;
    using CComponent::Reattach;

    static const ComponentTypeId& StaticType();

    /// Green with alpha 64, depth 0.
    CEntityDebugViewComponent();
    ~CEntityDebugViewComponent() override;

    bool SetParams(const ParamMap& params) override;
    /// Drops the target and empties the display list, then the common reset.
    void Reset() override;
    void OnAttach() override;
    void OnDetach() override;
    /// Moves the outlines with their shapes.
    void Update(float dt) override;
    /// Draws the mask sprite in the view's blend mode, colour and depth.
    void Render() override;

    /// Resolves the entity again (attached) or drops it, then shows its hit body or nothing.
    void RefreshTarget(bool attached);
    /// The entity shown; null without one.
    IEntityComponent* GetTarget() const
    {
        return m_target.GetInterface();
    }
    const DebugDisplayList& GetDisplayList() const
    {
        return m_list;
    }

  private:
    /// Shows the entity's hit body (nothing for null) and remembers which body that was.
    void Show(const IEntityComponent* entity);
    /// Shows the entity's current hit body when it is not the one shown.
    void FollowHitBody();

    QueryComponentInterfaceReference<IEntityComponent> m_target;
    DebugDisplayList m_list;
    const IEntityComponent* m_shownEntity = nullptr; // only compared
    uint32_t m_shownRevision = 0;
};
