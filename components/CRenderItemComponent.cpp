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
    Name path;
    if (GetTypedParam(params, kItem, path))
    {
        m_item.SetPath(path);
        RefreshItem(IsAttached());
    }
    return true;
}

void CRenderItemComponent::InitType()
{
    CRenderSpriteComponent::InitType();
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
    if (attached)
        m_item.Refresh();
    else
        m_item.Clear();
    const IItemComponent* item = m_item.GetInterface();
    const IItemVariant* variant = item ? item->GetVariant() : nullptr;
    if (!variant)
    {
        ForgetDrawnObject();
        return;
    }
    const ResourceName name = variant->GetViewSpriteName();
    if (name != GetResource())
        SetResource(name);
    else if (!GetDrawnObject())
        AcquireResource(); // dropped by an earlier refresh (a detach): the same variant shows again
}
