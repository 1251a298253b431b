#include "scene/CGenericObject.h"

CGenericObject::CGenericObject(Name type) : m_type(type)
{
}

CGenericObject::~CGenericObject()
{
    m_name = Name();
    m_type = Name();
}
