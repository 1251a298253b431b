#include "core/CTransformObject.h"

CTransformObject::CTransformObject() : m_node(new CTransformNode)
{
}

CTransformObject::~CTransformObject()
{
    m_node->SetParent(nullptr);
}

bool CTransformObject::SetTransformNode(const CTransformNodePtr& node)
{
    if (!node)
        return false;
    // Held here: the old node may be the last thing keeping its parent alive.
    const CTransformNodePtr parent = m_node->GetParent();
    if (!node->CheckParent(parent.get()))
        return false;
    SyncTransform();
    const EX::Transform local = m_node->GetLocalTransform();
    const CTransformNodePtr oldNode = m_node;
    m_node = node;
    m_seenRevision = 0;
    SetTransformParent(parent);
    m_node->SetLocalTransform(local);
    // An old node that nothing holds any more besides its parent could never be reached again, yet parent and
    // node would keep each other alive for good: take it out. One with children or other holders stays put.
    if (oldNode->GetParent() && oldNode->GetChildren().empty() && oldNode->RefCount() == 2)
        oldNode->SetParent(nullptr);
    return true;
}

void CTransformObject::SetTransform(const EX::Transform& transform)
{
    m_node->SetLocalTransform(transform);
}

bool CTransformObject::SetTransformParent(const CTransformNodePtr& parent)
{
    const bool moved = m_node->SetParent(parent);
    SyncTransform();
    return moved;
}

bool CTransformObject::SyncTransform()
{
    // Revisions only grow, so "differs" is "is newer", and stays right when the counter wraps.
    const uint32_t revision = m_node->GetRevision();
    if (revision == m_seenRevision)
        return false;
    m_seenRevision = revision;
    OnTransformChanged();
    return true;
}

void CTransformObject::OnTransformChanged()
{
}
