/*
 * Points a sprite at the view sprite of the item variant found through an item component
 * reference. The reference is resolved only on attach, on detach and when a new "item" path is
 * given.
 */
#include "components/CRenderItemComponent.h"

#include "components/ComponentTypeId.h"
#include "components/IItemVariant.h"

const ComponentTypeId& CRenderItemComponent::StaticType()
{
    return ComponentTypes::GraphicsSpriteItem();
}

CRenderItemComponent::CRenderItemComponent() : CRenderSpriteComponent(false)
{
}

CRenderItemComponent::~CRenderItemComponent()
{
    m_item.Clear();
}

bool CRenderItemComponent::SetParams(const ParamMap& params)
{
    static const Name kItem("item");
    CRenderSpriteComponent::SetParams(params);
    if (m_item.ReadPath(params, kItem))
        RefreshItem(IsAttached());
    return true;
}

void CRenderItemComponent::InitType()
{
    CRenderSpriteComponent::InitType();
    // The reference is bound only after the common type setup.
    m_item.SetQuery(this, ComponentTypes::Item().GetFull(), QueryCriterion::Complete);
}

void CRenderItemComponent::OnAttach()
{
    RefreshItem(true);
}

void CRenderItemComponent::OnDetach()
{
    RefreshItem(false);
}

void CRenderItemComponent::RefreshItem(bool attached)
{
    m_item.Follow(attached);
    const IItemComponent* item = m_item.GetInterface();
    const IItemVariant* variant = item ? item->GetVariant() : nullptr;
    // Without a variant the drawn object goes but the resource name stays, so the same variant can
    // be shown again later.
    if (!variant)
    {
        ForgetDrawnObject();
        return;
    }
    const ResourceName name = variant->GetViewSpriteName();
    // A new name reloads through SetResource; an unchanged name only acquires the resource again
    // when nothing is drawn.
    if (name != GetResource())
        SetResource(name);
    else if (!GetDrawnObject())
        AcquireResource(); // dropped by an earlier refresh (a detach): the same variant shows again
}
