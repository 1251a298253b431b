#pragma once

#include "core/StringEdict.h"
#include "core/Transform.h"
#include "text/Tree.h"

// One bone of a skeleton: a name, a length in pixels and two transforms. The local transform is what the rest
// pose and the played pose set; the world transform is derived from it and from the parent by
// UpdateWorldTransform. A bone owns its subtree: destroying it destroys its children. Main thread only.
class CBone : public Tree<CBone>
{
  public:
    explicit CBone(Name name = Name(), float length = 1.0f);
    /// Leaves its parent and destroys its children.
    virtual ~CBone();

    Name GetName() const
    {
        return m_name;
    }
    float GetLength() const
    {
        return m_length;
    }
    const EX::Transform& GetLocalTransform() const
    {
        return m_local;
    }
    void SetLocalTransform(const EX::Transform& transform)
    {
        m_local = transform;
    }
    const EX::Transform& GetWorldTransform() const
    {
        return m_world;
    }
    /// (cosine, sine) of the local angle, as last brought up to date.
    const Vector2<float>& GetLocalDirection() const
    {
        return m_localDirection;
    }
    /// (cosine, sine) of the world angle, as last brought up to date.
    const Vector2<float>& GetWorldDirection() const
    {
        return m_worldDirection;
    }
    /// The world position of the bone's far end: its start plus its length along its world direction.
    Vector2<float> GetWorldTip() const;

    /// Recomputes this bone's world transform: without a parent it is the local one; with one, the bone starts at
    /// the parent's tip and its angle is the parent's world angle plus its own local angle (the position of the
    /// local transform plays no part). The children are not touched.
    void UpdateWorldTransform();
    /// The bone after this one in a walk of `top`'s subtree (this bone lies in it) that visits a bone before its
    /// children and its children before its next sibling; null after the last. A walk costs no stack.
    CBone* NextInSubtree(const CBone* top) const;
    /// Whether `bone` is this bone or lies in its subtree.
    bool IsSelfOrAncestorOf(const CBone* bone) const;

  private:
    Name m_name;
    float m_length;
    EX::Transform m_local;
    EX::Transform m_world;
    Vector2<float> m_localDirection{1.0f, 0.0f};
    Vector2<float> m_worldDirection{1.0f, 0.0f};
};
