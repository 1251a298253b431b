#include "scene/CBone.h"

CBone::CBone(Name name, float length) : m_name(name), m_length(length)
{
}

CBone::~CBone()
{
    while (CBone* child = FirstChild())
        delete child; // unlinks itself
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
