#pragma once

#include "core/SmartBase.h"
#include "core/Transform.h"
#include "core/TransformFwd.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A node of the transform tree every placed thing hangs on. The local transform is relative to the parent; the
// world transform is kept current eagerly by every change: world position = parent's world position + local
// position (the parent neither rotates nor scales the offset), scales multiply, angles add. When a node's world
// angle changes by more than 2^-23 radians, the local positions of its children are rotated by that change (and
// stay rotated), so a turning node carries its subtree rigidly about its own position.
//
// Nodes are always held by CTransformNodePtr. A parent and its children hold counted references to each other,
// so a parent lives while a child refers to it; owners break the cycle by detaching (SetParent(nullptr)).
// Main thread only.
class CTransformNode : public SmartBase::Simple
{
  public:
    using ChildVector = std::vector<CTransformNodePtr>;

    CTransformNode() = default;
    ~CTransformNode() override;
    CTransformNode(const CTransformNode&) = delete;
    CTransformNode& operator=(const CTransformNode&) = delete;

    /// The per-frame walk: hands dt to every child in order.
    virtual void Update(float dt);

    const EX::Transform& GetLocalTransform() const
    {
        return m_local;
    }
    /// Sets the local transform, recomputes the world one under the parent and brings the subtree up to date.
    void SetLocalTransform(const EX::Transform& transform);

    const EX::Transform& GetWorldTransform() const
    {
        return m_world;
    }
    /// Sets the world transform and derives the local one from the parent's world transform. On an axis where
    /// the parent's scale is within 2^-23 of zero the local scale is kept rather than divided by it.
    void SetWorldTransform(const EX::Transform& transform);

    /// The parent, null for a root.
    const CTransformNodePtr& GetParent() const
    {
        return m_parent;
    }
    /// The most levels a tree may have, its root included: updates walk a subtree by recursion, so a longer chain
    /// (scripts can build one) would overflow the stack.
    static constexpr size_t kMaxLevels = 1024;

    /// Moves the node under `parent` (null: makes it a root), keeping its local transform and recomputing its
    /// world transform. The same parent changes nothing; the node itself or one of its descendants, and a parent
    /// under which the tree would have more than kMaxLevels levels, are refused with a warning. Answers whether the
    /// node moved.
    bool SetParent(const CTransformNodePtr& parent);
    /// Whether `parent` may hold this node: false, with a warning, for the node itself or one of its descendants,
    /// and when the tree would have more than kMaxLevels levels.
    bool CheckParent(const CTransformNode* parent) const;
    /// Whether `node` is this node or lies in its subtree.
    bool IsSelfOrAncestorOf(const CTransformNode* node) const;

    const ChildVector& GetChildren() const
    {
        return m_children;
    }
    /// Makes every child a root (each keeps its local transform). Whoever drops a tree's root calls it, since
    /// children and parent keep each other alive.
    void DetachChildren();

    /// Counts every change of the transforms or the parent; transform objects compare it with the one they saw.
    uint32_t GetRevision() const
    {
        return m_revision;
    }

    /// Recomputes the world transform from the local one under the parent and brings the subtree up to date.
    void UpdateWorldTransform();
    /// Brings the children up to date after this node's world transform changed by `angleChange` radians.
    void PropagateToChildren(float angleChange);

  private:
    void AddChild(const CTransformNodePtr& child);
    /// Takes the first reference to `child` out of the child vector and hands it to the caller, so the caller
    /// decides when it is released (the node may be the last thing holding the child).
    CTransformNodePtr RemoveChild(const CTransformNode* child);

    uint32_t m_revision = 0;
    EX::Transform m_local;
    EX::Transform m_world;
    ChildVector m_children;
    CTransformNodePtr m_parent;
};
