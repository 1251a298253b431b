#pragma once

#include "core/CTransformNode.h"
#include "core/TransformFwd.h"

#include <cstdint>

// Anything placed in the transform tree: scene objects, widgets, cursors, hit bodies. The object owns a counted
// reference to its node (a fresh one at construction, possibly shared later) and reacts to the node's changes
// lazily: code that reads the node for use first calls SyncTransform, which runs OnTransformChanged once when
// the node's revision moved on since the object last looked, however many changes happened meanwhile.
// Main thread only.
class CTransformObject
{
  public:
    CTransformObject();
    /// Detaches the node from its parent, then releases it.
    virtual ~CTransformObject();
    CTransformObject(const CTransformObject&) = delete;
    CTransformObject& operator=(const CTransformObject&) = delete;

    /// Never null.
    const CTransformNodePtr& GetTransformNode() const
    {
        return m_node;
    }
    /// Replaces the node by `node` (which may be shared), keeping the old node's parent and local transform;
    /// the hook runs. False, with nothing changed, for null or when the old parent is `node` or lies below it.
    bool SetTransformNode(const CTransformNodePtr& node);

    /// The node's local transform.
    const EX::Transform& GetTransform() const
    {
        return m_node->GetLocalTransform();
    }
    /// Sets the node's local transform; the hook waits for the next SyncTransform.
    void SetTransform(const EX::Transform& transform);
    const EX::Transform& GetWorldTransform() const
    {
        return m_node->GetWorldTransform();
    }

    const CTransformNodePtr& GetTransformParent() const
    {
        return m_node->GetParent();
    }
    /// CTransformNode::SetParent on the node, then SyncTransform. Answers whether the node moved.
    bool SetTransformParent(const CTransformNodePtr& parent);

    /// The lazy check: when the node's revision differs from the one last seen, records it and runs
    /// OnTransformChanged. Answers whether the hook ran.
    bool SyncTransform();
    /// The node revision for which the hook last ran (0 before the first run and after a node change).
    uint32_t GetSeenRevision() const
    {
        return m_seenRevision;
    }

  protected:
    /// Runs from SyncTransform; empty here.
    virtual void OnTransformChanged();

  private:
    CTransformNodePtr m_node;
    uint32_t m_seenRevision = 0;
};
