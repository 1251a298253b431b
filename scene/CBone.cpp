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

bool CBone::IsSelfOrAncestorOf(const CBone* bone) const
{
    for (; bone; bone = bone->Parent())
        if (bone == this)
            return true;
    return false;
}
