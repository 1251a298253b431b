#include "scene/CSceneObjectElementUserData.h"

#include "core/TextCase.h"
#include "core/XmlAttributes.h"

#include <tinyxml.h>

#include <cstring>

CSceneObjectElementUserData::CSceneObjectElementUserData() = default;

CSceneObjectElementUserData::CSceneObjectElementUserData(const TiXmlElement* element)
{
    SetElement(element);
}

CSceneObjectElementUserData::~CSceneObjectElementUserData() = default;

void CSceneObjectElementUserData::SetElement(const TiXmlElement* element)
{
    if (!element)
    {
        m_element.reset();
        return;
    }
    auto copy = std::make_unique<TiXmlElement>(*element);
    XmlRemoveComments(copy.get());
    m_element = std::move(copy);
}

bool CSceneObjectElementUserData::WriteChildren(TiXmlElement* element) const
{
    if (!m_element || !element)
        return false;
    for (const TiXmlElement* child = m_element->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const char* name = child->Attribute("name");
        if (std::strcmp(child->Value(), "param") == 0 && name && EqualsNoCase(name, "transform"))
            continue;
        element->InsertEndChild(*child);
    }
    return true;
}
