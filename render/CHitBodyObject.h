#pragma once

#include "core/Box2.h"
#include "core/ParamFwd.h"
#include "core/Transform.h"
#include "core/Vector2.h"

// The common part of hit shapes and pixel masks: a placement local to the owner (a hit body or an enclosing
// composite) and a flag that inverts the test. Only the position and the angle of the placement take part in
// tests and bounds; the scale is kept, read and written, and never used.
class CHitBodyObject
{
  public:
    CHitBodyObject() = default;
    CHitBodyObject(const CHitBodyObject&) = delete;
    CHitBodyObject& operator=(const CHitBodyObject&) = delete;
    virtual ~CHitBodyObject() = default;

    /// `point` in the owner's frame; the local test exclusive-or the hollow flag.
    virtual bool TestPoint(const Vector2<float>& point) const;
    /// The local bounds turned about the object's origin by its angle, then moved by its position: a box in the
    /// owner's frame that holds every point the object can hit.
    virtual void GetBounds(Box2<float>& out) const;
    /// "transform" (a transform) and "hollow" (a bool) when present with that kind.
    virtual void Read(const ParamMap& params);
    virtual void Write(ParamMap& params) const;
    /// `point` in the object's own frame.
    virtual bool TestLocalPoint(const Vector2<float>& point) const = 0;
    virtual void GetLocalBounds(Box2<float>& out) const = 0;

    bool IsHollow() const
    {
        return m_hollow;
    }
    void SetHollow(bool hollow)
    {
        m_hollow = hollow;
    }
    const EX::Transform& GetTransform() const
    {
        return m_transform;
    }
    void SetTransform(const EX::Transform& transform)
    {
        m_transform = transform;
    }

    /// `v` turned by the placement's angle; angles within 2^-23 of zero leave it as it is.
    static Vector2<float> Rotate(const Vector2<float>& v, const EX::Transform& placement);
    /// A point of the placing frame taken into the placed frame: position subtracted, then turned back.
    static Vector2<float> ToLocal(const Vector2<float>& point, const EX::Transform& placement);
    /// The smallest box holding `box` turned about the origin by the placement's angle, then moved by its
    /// position.
    static Box2<float> PlaceBox(const Box2<float>& box, const EX::Transform& placement);
    /// `inner` placed inside `outer`: the position turned by the outer angle and moved, angles added, scales
    /// multiplied. This is where a shape inside a composite inside a body lies in the world.
    static EX::Transform Place(const EX::Transform& inner, const EX::Transform& outer);

  private:
    EX::Transform m_transform;
    bool m_hollow = false;
};
