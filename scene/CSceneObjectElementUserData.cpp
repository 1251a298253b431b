/*
 * Holds its own copy of an XML element, stripped of comments, which stays valid after the loaded
 * document is gone.
 */
#include "scene/CSceneObjectElementUserData.h"

#include "core/XmlAttributes.h"

#include <tinyxml.h>

CSceneObjectElementUserData::CSceneObjectElementUserData() = default;

CSceneObjectElementUserData::CSceneObjectElementUserData(const TiXmlElement* element)
{
    SetElement(element);
}

CSceneObjectElementUserData::~CSceneObjectElementUserData() = default;

void CSceneObjectElementUserData::SetElement(const TiXmlElement* element)
{
    // Null drops any earlier copy rather than keeping it.
    if (!element)
    {
        m_element.reset();
        return;
    }
    // Comments are removed from the copy only, never from the caller's element.
    auto copy = std::make_unique<TiXmlElement>(*element);
    XmlRemoveComments(copy.get());
    m_element = std::move(copy);
}
