/*
 * Keeps a component's type names and path names in step: setting either path part rebuilds the
 * joined path and fires OnPathChanged, SetType copies all three type names at once and fires
 * OnTypeChanged, and the resets empty names without any hook.
 */
#include "components/ComponentIdentifier.h"

#include "components/ComponentTypeId.h"

#include <string>

bool JoinComponentPath(Name base, Name leaf, Name& out)
{
    if (base.Empty() && leaf.Empty())
    {
        out = Name();
        return false;
    }
    if (leaf.Empty())
        out = base;
    else if (base.Empty())
        out = leaf;
    else
        out = Name(base.str() + "." + leaf.str());
    return true;
}

ComponentIdentifier::~ComponentIdentifier() = default;

void ComponentIdentifier::SetLeafPath(Name name)
{
    SetPathPart(m_leafPath, name);
}

void ComponentIdentifier::SetBasePath(Name name)
{
    SetPathPart(m_basePath, name);
}

void ComponentIdentifier::SetPathPart(Name& part, Name name)
{
    // An unchanged part returns early, so the hook runs only on a real change. The join always
    // uses both current parts, so base "a" then leaf "b" yields "a.b".
    if (name == part)
        return;
    part = name;
    JoinComponentPath(m_basePath, m_leafPath, m_path);
    OnPathChanged();
}

void ComponentIdentifier::ResetType()
{
    m_baseType = m_leafType = m_type = Name();
}

void ComponentIdentifier::ResetPath()
{
    m_basePath = m_leafPath = m_path = Name();
}

void ComponentIdentifier::SetType(const ComponentTypeId& type)
{
    m_baseType = type.GetBase();
    m_leafType = type.GetLeaf();
    m_type = type.GetFull();
    OnTypeChanged();
}
