#include "core/CTransformNode.h"

#include "core/Log.h"
#include "core/Vector2.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{

// Parent world `parent` composed into `transform`, which holds the child's local values.
void Compose(EX::Transform& transform, const EX::Transform& parent)
{
    transform.Apply(parent);
}

// The world transform `transform` expressed against parent world `parent`; `local` is the child's current local
// transform, whose scale stands on an axis where the parent's scale is (nearly) zero and cannot be divided by.
void Relative(EX::Transform& transform, const EX::Transform& parent, const EX::Transform& local)
{
    transform.SetPosition(transform.GetX() - parent.GetX(), transform.GetY() - parent.GetY());
    const auto divide = [](float scale, float parentScale, float kept) {
        return std::fabs(parentScale) <= kFloatEpsilon ? kept : scale / parentScale;
    };
    transform.SetScale(divide(transform.GetScaleX(), parent.GetScaleX(), local.GetScaleX()),
                       divide(transform.GetScaleY(), parent.GetScaleY(), local.GetScaleY()));
    transform.SetRotation(transform.GetAngle() - parent.GetAngle());
}

/// The levels from `node` up to its root, both included.
size_t LevelsUp(const CTransformNode* node)
{
    size_t levels = 0;
    for (; node; node = node->GetParent().get())
        ++levels;
    return levels;
}

/// The levels of the subtree under `node`, `node` included; walked without recursion, since a subtree made before
/// a limit held may be deeper than the stack allows.
size_t LevelsDown(const CTransformNode* node)
{
    size_t deepest = 0;
    std::vector<std::pair<const CTransformNode*, size_t>> pending{{node, 1}};
    while (!pending.empty())
    {
        const auto [current, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        for (const CTransformNodePtr& child : current->GetChildren())
            pending.emplace_back(child.get(), level + 1);
    }
    return deepest;
}

} // namespace

CTransformNode::~CTransformNode()
{
    // A counted node cannot die while a child refers to it or a parent holds it; this only matters for a node
    // destroyed some other way. The references to this node are dropped without touching its count.
    ChildVector children;
    children.swap(m_children);
    for (CTransformNodePtr& child : children)
    {
        child->m_parent.detach();
        if (m_parent)
        {
            child->m_parent = m_parent;
            m_parent->m_children.push_back(child);
        }
        child->UpdateWorldTransform();
    }
    if (m_parent)
    {
        ChildVector& siblings = m_parent->m_children;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [this](const CTransformNodePtr& sibling) { return sibling.get() == this; });
        if (it != siblings.end())
        {
            it->detach();
            siblings.erase(it);
        }
    }
}

void CTransformNode::Update(float dt)
{
    // By index: the vector may grow while a child updates.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->Update(dt);
}

void CTransformNode::SetLocalTransform(const EX::Transform& transform)
{
    m_local = transform;
    UpdateWorldTransform();
}

void CTransformNode::SetWorldTransform(const EX::Transform& transform)
{
    ++m_revision;
    const float oldAngle = m_world.GetAngle();
    const EX::Transform previousLocal = m_local;
    m_world = transform;
    m_local = transform;
    if (m_parent)
        Relative(m_local, m_parent->m_world, previousLocal);
    PropagateToChildren(m_world.GetAngle() - oldAngle);
}

void CTransformNode::UpdateWorldTransform()
{
    ++m_revision;
    const float oldAngle = m_world.GetAngle();
    m_world = m_local;
    if (m_parent)
        Compose(m_world, m_parent->m_world);
    PropagateToChildren(m_world.GetAngle() - oldAngle);
}

void CTransformNode::PropagateToChildren(float angleChange)
{
    if (std::fabs(angleChange) <= kFloatEpsilon)
    {
        for (const CTransformNodePtr& child : m_children)
            child->SetLocalTransform(child->m_local);
        return;
    }
    const float c = std::cos(angleChange);
    const float s = std::sin(angleChange);
    for (const CTransformNodePtr& child : m_children)
    {
        EX::Transform turned = child->m_local;
        const float x = turned.GetX();
        const float y = turned.GetY();
        turned.SetPosition(x * c - y * s, x * s + y * c);
        child->SetLocalTransform(turned);
    }
}

bool CTransformNode::IsSelfOrAncestorOf(const CTransformNode* node) const
{
    for (; node; node = node->m_parent.get())
    {
        if (node == this)
            return true;
    }
    return false;
}

bool CTransformNode::CheckParent(const CTransformNode* parent) const
{
    if (IsSelfOrAncestorOf(parent))
    {
        LogPrint(LOG_WARN, "core.transform",
                 "Transform node not moved: the new parent is the node itself or one of its descendants");
        return false;
    }
    if (parent && LevelsUp(parent) + LevelsDown(this) > kMaxLevels)
    {
        LogPrint(LOG_WARN, "core.transform", "Transform node not moved: the tree would have more than %zu levels",
                 kMaxLevels);
        return false;
    }
    return true;
}

bool CTransformNode::SetParent(const CTransformNodePtr& parent)
{
    if (parent == m_parent || !CheckParent(parent.get()))
        return false;
    // The old parent may hold the last reference to this node: keep it until the node has settled.
    CTransformNodePtr self;
    if (m_parent)
        self = m_parent->RemoveChild(this);
    m_parent = parent;
    if (m_parent)
        m_parent->AddChild(this);
    UpdateWorldTransform();
    return true;
}

void CTransformNode::DetachChildren()
{
    while (!m_children.empty())
        m_children.back()->SetParent(nullptr);
}

void CTransformNode::AddChild(const CTransformNodePtr& child)
{
    m_children.push_back(child);
}

CTransformNodePtr CTransformNode::RemoveChild(const CTransformNode* child)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const CTransformNodePtr& held) { return held.get() == child; });
    if (it == m_children.end())
        return nullptr;
    CTransformNodePtr taken = std::move(*it);
    m_children.erase(it);
    return taken;
}
