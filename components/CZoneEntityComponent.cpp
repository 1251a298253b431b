/*
 * Gives a zone entity a hit body of its own, built from the "hitbody" parameter map and hung under
 * the entity's transform node.
 */
#include "components/CZoneEntityComponent.h"

#include "components/ComponentTypeId.h"
#include "render/CHitBody.h"

const ComponentTypeId& CZoneEntityComponent::StaticType()
{
    return ComponentTypes::EntityZone();
}

CZoneEntityComponent::CZoneEntityComponent() = default;

CZoneEntityComponent::~CZoneEntityComponent() = default;

bool CZoneEntityComponent::SetParams(const ParamMap& params)
{
    static const Name kHitBody("hitbody");
    ReadEntityParams(params);
    const CParamValue* value = nullptr;
    // A "hitbody" value that is not a map is ignored, and the current body stays.
    if (FindParamValue(params, kHitBody, &value))
        if (const ParamMap* description = value->TryGet<ParamMap>())
        {
            auto body = std::make_unique<CHitBody>();
            body->Read(*description);
            SetHitBody(std::move(body));
        }
    return true;
}

void CZoneEntityComponent::SetHitBody(std::unique_ptr<CHitBody> body)
{
    if (body.get() == m_hitBody.get())
    {
        // The body held already: one owner is enough.
        (void)body.release();
        return;
    }
    // Assigning deletes the previous body; the revision is bumped even when the new body is null.
    m_hitBody = std::move(body);
    BumpHitBodyRevision();
    if (m_hitBody)
        m_hitBody->SetTransformParent(GetTransformNode());
}
