#pragma once

#include "core/Box2.h"
#include "core/CTransformObject.h"
#include "core/ParamFwd.h"
#include "core/Vector2.h"

#include <cstdint>
#include <memory>

class CHitBodyShape;
class CHitBodyMask;

// What an object can be hit on: a member of the transform tree with at most one geometric shape and at most
// one pixel mask, both placed in the body's frame. A point hits where every part present hits; a body with
// neither never hits. Owners hang the body's node under their own node as they need. Main thread only.
class CHitBody : public CTransformObject
{
  public:
    CHitBody();
    /// Deletes the mask, then the shape.
    ~CHitBody() override;

    /// Takes ownership and deletes the previous shape; the shape already held changes nothing, null removes.
    void SetShape(std::unique_ptr<CHitBodyShape> shape);
    /// The same for the mask.
    void SetMask(std::unique_ptr<CHitBodyMask> mask);
    /// Not owned by the caller; null when there is none.
    CHitBodyShape* GetShape() const
    {
        return m_shape.get();
    }
    CHitBodyMask* GetMask() const
    {
        return m_mask.get();
    }
    /// True when there is neither a shape nor a mask: nothing can be hit.
    bool IsEmpty() const
    {
        return !m_shape && !m_mask;
    }
    /// Counts replacements of the shape or the mask, so that views built from them can tell they went stale.
    uint32_t GetContentRevision() const
    {
        return m_contentRevision;
    }

    /// `point` in world coordinates. The shape is asked first, the mask only after the shape hit.
    bool TestPoint(const Vector2<float>& point);
    bool TestPoint(float x, float y)
    {
        return TestPoint(Vector2<float>(x, y));
    }
    /// A world box holding every point that hits: the parts' bounds turned about the body's origin by its world
    /// angle and moved by its world position. Without shape and mask, a zero-size box at the world position.
    void GetBounds(Box2<float>& out);
    Box2<float> GetBounds()
    {
        Box2<float> bounds;
        GetBounds(bounds);
        return bounds;
    }

    /// "transform" (the node's local transform), "proxy" (a shape description: the shape made from it replaces
    /// the current one, so an unknown shape removes it) and "mask" (a mask description: the new mask replaces
    /// the current one even when its generation failed). Keys of another kind are ignored.
    virtual void Read(const ParamMap& params);
    /// "transform", and "proxy" and "mask" for the parts present.
    virtual void Write(ParamMap& params);

  protected:
    void OnTransformChanged() override;

  private:
    std::unique_ptr<CHitBodyMask> m_mask;
    std::unique_ptr<CHitBodyShape> m_shape;
    uint32_t m_contentRevision = 0;
};
