#include "resources/Index.h"

#include "resources/Entity.h"
#include "resources/LibraryScope.h"
#include "resources/Registry.h"
#include "resources/ResourceManager.h"

namespace Resources
{

void Index::Reset()
{
    m_primary = ResourceName();
    m_names.clear();
}

bool Index::AddName(ResourceName name)
{
    if (name.Empty() || !m_names.insert(name).second)
        return false;
    EntityPtr owner = FindEntityById(Owner());
    if (owner && owner->Has(EntityFlags::Registered))
    {
        if (owner->Library() != kNoResource)
            if (LibraryScope* library = LibraryInstanceOf(owner->Library()))
                library->MemberRegistry().AddName(owner->Id(), name);
        if (owner->Has(EntityFlags::Published))
            GlobalRegistry().AddName(owner->Id(), name);
    }
    return true;
}

bool Index::RemoveName(ResourceName name)
{
    if (name.Empty() || m_names.erase(name) == 0)
        return false;
    EntityPtr owner = FindEntityById(Owner());
    if (owner && owner->Has(EntityFlags::Registered))
    {
        if (owner->Library() != kNoResource)
            if (LibraryScope* library = LibraryInstanceOf(owner->Library()))
                library->MemberRegistry().RemoveName(owner->Id(), name);
        if (owner->Has(EntityFlags::Published))
            GlobalRegistry().RemoveName(owner->Id(), name);
    }
    return true;
}

} // namespace Resources
