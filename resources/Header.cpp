#include "resources/Header.h"

namespace Resources
{

Header::Header(int typeId) : keepSource(KeepsSourceByDefault(typeId))
{
}

void Header::Reset()
{
    name = ResourceName();
}

bool Header::KeepsSourceByDefault(int typeId)
{
    switch (typeId)
    {
    case 0:  // resource
    case 4:  // target
    case 6:  // music
    case 7:  // stream
    case 8:  // sprite
    case 9:  // animation
    case 10: // font
    case 11: // fontx
        return true;
    default:
        return false;
    }
}

} // namespace Resources
