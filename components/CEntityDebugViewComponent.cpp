/*
 * Keeps a debug display list in step with the hit body of the entity that the target reference
 * resolves to. Show rebuilds the list and records the entity and its hit body revision. At every
 * Update and Render, FollowHitBody compares both values and rebuilds only when one has moved, so a
 * replaced body is picked up without any notification.
 */
#include "components/CEntityDebugViewComponent.h"

#include "components/ComponentTypeId.h"
#include "core/CParamValue.h"
#include "devices/ColorPacking.h"
#include "render/hgeSprite.h"

const ComponentTypeId& CEntityDebugViewComponent::StaticType()
{
    return ComponentTypes::DebugViewEntity();
}

CEntityDebugViewComponent::CEntityDebugViewComponent()
{
    m_target.SetQuery(this, ComponentTypes::Entity().GetFull(), QueryCriterion::Base);
    Color green;
    UnpackColor(PackBytes(0, 255, 0, 64), green);
    SetColor(green);
    SetZ(0.0f);
}

CEntityDebugViewComponent::~CEntityDebugViewComponent()
{
    DestroyDebugDisplayList(m_list);
    m_target.Clear();
}

bool CEntityDebugViewComponent::SetParams(const ParamMap& params)
{
    static const Name kTarget("target");
    ReadTraitParams(params);
    // A target read while detached only drops the followed entity; it is resolved when OnAttach
    // runs.
    if (m_target.ReadPath(params, kTarget))
        RefreshTarget(IsAttached());
    return true;
}

void CEntityDebugViewComponent::Reset()
{
    m_target.Clear();
    // Show(nullptr) empties the list and records no entity with revision 0.
    Show(nullptr);
    IComponent::Reset();
}

void CEntityDebugViewComponent::OnAttach()
{
    RefreshTarget(true);
}

void CEntityDebugViewComponent::OnDetach()
{
    RefreshTarget(false);
}

void CEntityDebugViewComponent::RefreshTarget(bool attached)
{
    m_target.Follow(attached);
    Show(m_target.GetInterface());
}

void CEntityDebugViewComponent::Show(const IEntityComponent* entity)
{
    ResetDebugDisplayList(m_list, entity ? entity->GetHitBody() : nullptr);
    m_shownEntity = entity;
    m_shownRevision = entity ? entity->GetHitBodyRevision() : 0;
}

void CEntityDebugViewComponent::FollowHitBody()
{
    const IEntityComponent* entity = m_target.GetInterface();
    // The pointer comparison catches a different entity. The revision comparison catches a new
    // body on the same entity: for example, shown revision 3 and current revision 4 cause a
    // rebuild.
    if (entity != m_shownEntity || (entity && entity->GetHitBodyRevision() != m_shownRevision))
        Show(entity);
}

void CEntityDebugViewComponent::Update(float)
{
    FollowHitBody();
    PlaceDebugPrimitives(m_list);
}

void CEntityDebugViewComponent::Render()
{
    FollowHitBody();
    // Without a mask sprite the styling is skipped, and DrawDebugMask still runs.
    if (hgeSprite* sprite = m_list.GetMaskSprite())
    {
        sprite->SetBlendMode(GetBlendMode());
        sprite->SetColor(PackColor(GetColor()));
        sprite->SetZ(GetZ());
    }
    DrawDebugMask(m_list);
}
