#include "scene/CBone.h"

CBone::CBone(Name name, float length) : m_name(name), m_length(length)
{
}

CBone::~CBone()
{
    // Without recursion: before a child goes, its own children move up to this bone, so every bone deleted here
    // is a leaf and a skeleton of any depth costs no more stack than one of a single bone.
    while (CBone* child = FirstChild())
    {
        while (CBone* grandchild = child->FirstChild())
            AppendChild(grandchild);
        delete child; // unlinks itself
    }
    Unlink();
}

Vector2<float> CBone::GetWorldTip() const
{
    return m_world.GetPosition() + m_worldDirection * m_length;
}

void CBone::UpdateWorldTransform()
{
    const CBone* parent = Parent();
    if (!parent)
        m_world = m_local;
    else
    {
        EX::Transform world;
        world.SetPosition(parent->m_worldDirection * parent->m_length);
        world.SetRotation(m_local.GetAngle());
        // Scale from the bone's own local scale rather than the previous world scale, so that bringing a bone up
        // to date twice never compounds its parent's scale.
        world.SetScale(m_local.GetScale());
        world.Apply(parent->m_world);
        m_world = world;
    }
    m_localDirection = m_local.GetDirection();
    m_worldDirection = m_world.GetDirection();
}

CBone* CBone::NextInSubtree(const CBone* top) const
{
    if (CBone* child = FirstChild())
        return child;
    for (const CBone* bone = this; bone != top; bone = bone->Parent())
        if (CBone* next = bone->Next())
            return next;
    return nullptr;
}

bool CBone::IsSelfOrAncestorOf(const CBone* bone) const
{
    // Up from `bone` and down through this subtree, a step of each in turn, so the answer costs about the shorter of
    // the two walks (a step down may climb back several levels, but never more than the walk has gone down). A
    // document linking a long chain bone by bone, from either end, so loads in linear time.
    const CBone* up = bone;
    const CBone* down = this;
    while (up && down)
    {
        if (up == this || down == bone)
            return true;
        up = up->Parent();
        down = down->NextInSubtree(this);
    }
    return false;
}
