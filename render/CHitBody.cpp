/*
 * Implements a hit body that owns an optional shape and an optional mask, tests both in its local
 * frame, and places the result in the world through the transform tree. Both parts are replaced
 * through Replace, which bumps m_contentRevision only on a real change. TestPoint and GetBounds
 * call SyncTransform before reading the world transform. Read and Write map the body to parameters
 * under the transform, proxy and mask keys.
 */
#include "render/CHitBody.h"

#include "core/CParamValue.h"
#include "render/CHitBodyMask.h"
#include "render/CHitBodyShape.h"
#include "render/CHitBodyShapeFactory.h"
#include "render/HitBodyKeys.h"

#include <limits>

namespace
{

// Takes `incoming` over in place of `held`; the object already held stays (the second owner must not delete
// it). False when nothing changed.
template <class T> bool Replace(std::unique_ptr<T>& held, std::unique_ptr<T> incoming)
{
    // If incoming holds the pointer already held, move-assigning it would delete the object that
    // held still names.
    if (incoming && incoming.get() == held.get())
    {
        // Release gives up incoming's claim without deleting, so held stays the only owner.
        static_cast<void>(incoming.release());
        return false;
    }
    // A null incoming removes the part and still counts as a change, so SetShape(nullptr) on an
    // empty body bumps the revision.
    held = std::move(incoming);
    return true;
}

} // namespace

CHitBody::CHitBody() = default;

CHitBody::~CHitBody()
{
    // Explicit resets delete the mask before the shape, the reverse of the order the members would
    // be destroyed in by default.
    m_mask.reset();
    m_shape.reset();
}

void CHitBody::SetShape(std::unique_ptr<CHitBodyShape> shape)
{
    if (Replace(m_shape, std::move(shape)))
        ++m_contentRevision;
}

void CHitBody::SetMask(std::unique_ptr<CHitBodyMask> mask)
{
    if (Replace(m_mask, std::move(mask)))
        ++m_contentRevision;
}

bool CHitBody::TestPoint(const Vector2<float>& point)
{
    // An empty body answers without syncing the transform.
    if (!m_shape && !m_mask)
        return false;
    SyncTransform();
    const Vector2<float> local = CHitBodyObject::ToLocal(point, GetWorldTransform());
    // The point is moved into the local frame once, and the mask is asked only when the shape hit
    // or is absent.
    if (m_shape && !m_shape->TestPoint(local))
        return false;
    return !m_mask || m_mask->TestPoint(local);
}

void CHitBody::GetBounds(Box2<float>& out)
{
    // Without parts, the no-argument Set gives the zero-size box that the placement below moves to
    // the world position.
    if (!m_shape && !m_mask)
        out.Set();
    else
    {
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        // The box starts from infinities, so only the parts' bounds decide its extent.
        out.Set(kInfinity, kInfinity, -kInfinity, -kInfinity);
        Box2<float> part;
        if (m_mask)
        {
            m_mask->GetBounds(part);
            out.Join(part);
        }
        if (m_shape)
        {
            m_shape->GetBounds(part);
            out.Join(part);
        }
    }
    // Even the empty box is placed, so it lands at the body's world position.
    SyncTransform();
    out = CHitBodyObject::PlaceBox(out, GetWorldTransform());
}

void CHitBody::Read(const ParamMap& params)
{
    EX::Transform transform;
    // A missing or mistyped transform key leaves the current transform.
    if (GetTypedParam(params, HitBodyKeys::Transform(), transform))
        SetTransform(transform);
    const CParamValue* value = nullptr;
    if (FindParamValue(params, HitBodyKeys::Proxy(), &value))
        if (const ParamMap* description = value->TryGet<ParamMap>())
            SetShape(CHitBodyShapeFactory::Instance()->CreateShape(*description));
    if (FindParamValue(params, HitBodyKeys::Mask(), &value))
        if (const ParamMap* description = value->TryGet<ParamMap>())
        {
            // The new mask replaces the old one whatever its own Read managed to generate.
            auto mask = std::make_unique<CHitBodyMask>();
            mask->Read(*description);
            SetMask(std::move(mask));
        }
}

void CHitBody::Write(ParamMap& params)
{
    // The transform is synced before being read, as TestPoint and GetBounds do.
    SyncTransform();
    params[HitBodyKeys::Transform()].SetTransform(GetTransform());
    if (m_shape)
    {
        ParamMap description;
        m_shape->Write(description);
        params[HitBodyKeys::Proxy()].SetParams(description);
    }
    if (m_mask)
    {
        ParamMap description;
        m_mask->Write(description);
        params[HitBodyKeys::Mask()].SetParams(description);
    }
}

// Nothing here caches world data: TestPoint and GetBounds read the world transform on each call.
void CHitBody::OnTransformChanged()
{
}
