/*
 * Gives an entity its own copy of the hit body of its item component's current variant and keeps
 * that copy in step. A query reference finds the item component. Whenever the reference's target
 * changes, WatchItemComponent moves this entity's listener registration to the new component. Each
 * item change notification calls RefreshItem, which resolves the reference again and replaces the
 * copy through SetHitBody.
 */
#include "components/CItemEntityComponent.h"

#include "components/ComponentTypeId.h"
#include "components/IItemVariant.h"
#include "core/CParamValue.h"
#include "render/CHitBody.h"

const ComponentTypeId& CItemEntityComponent::StaticType()
{
    return ComponentTypes::EntityItem();
}

void CItemEntityComponent::ItemReference::OnTargetChanged()
{
    // The base update runs first, so that GetInterface already answers the new target when the
    // listener moves.
    QueryComponentInterfaceReference<IItemComponent>::OnTargetChanged();
    m_entity.WatchItemComponent();
}

CItemEntityComponent::CItemEntityComponent() : m_item(*this)
{
    m_item.SetQuery(this, ComponentTypes::Item().GetFull(), QueryCriterion::Complete);
}

CItemEntityComponent::~CItemEntityComponent()
{
    m_item.Clear();
    // Matches the listener registration to the cleared reference before the entity goes.
    WatchItemComponent();
    SetHitBody(nullptr);
}

bool CItemEntityComponent::SetParams(const ParamMap& params)
{
    static const Name kItem("item");
    ReadEntityParams(params);
    if (m_item.ReadPath(params, kItem))
        RefreshItem(IsAttached());
    return true;
}

void CItemEntityComponent::Reset()
{
    m_item.Clear();
    SetHitBody(nullptr);
    IEntityAspect::Reset();
}

void CItemEntityComponent::OnAttach()
{
    RefreshItem(true);
}

void CItemEntityComponent::OnDetach()
{
    RefreshItem(false);
}

void CItemEntityComponent::RefreshItem(bool attached)
{
    // The item component may answer with this entity's last other holder.
    const CComponentPtr self = HoldSelf();
    m_item.Follow(attached);
    const IItemComponent* item = m_item.GetInterface();
    const IItemVariant* variant = item ? item->GetVariant() : nullptr;
    SetHitBody(variant ? variant->GetHitBody() : nullptr);
}

void CItemEntityComponent::OnItemChanged(IItemComponent&)
{
    RefreshItem(IsAttached());
}

void CItemEntityComponent::SetHitBody(CHitBody* source)
{
    if (source == m_source)
        return;
    // The old copy leaves the transform tree before it is deleted.
    if (m_ownBody)
        m_ownBody->SetTransformParent(nullptr);
    m_ownBody.reset();
    m_hitBody = nullptr;
    m_source = source;
    if (source)
    {
        // The copy is made by writing the source's description and reading it into a fresh body.
        ParamMap description;
        source->Write(description);
        m_ownBody = std::make_unique<CHitBody>();
        m_ownBody->Read(description);
        m_hitBody = m_ownBody.get();
    }
    BumpHitBodyRevision();
    if (m_hitBody)
        m_hitBody->SetTransformParent(GetTransformNode());
}

void CItemEntityComponent::WatchItemComponent()
{
    IItemComponent* now = m_item.GetInterface();
    if (now == m_watched)
        return;
    if (m_watched)
        m_watched->RemoveListener(this);
    m_watched = now;
    // Holding the target keeps the watched component alive until RemoveListener is later called on
    // it.
    m_watchedHold = m_item.GetTarget();
    if (m_watched)
        m_watched->AddListener(this);
}
