#include "interactive/ComponentReader.h"

#include "components/CComponent.h"
#include "components/CComponentFactory.h"
#include "core/CParamValue.h"
#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/StringEdict.h"

#include <tinyxml.h>

namespace
{
constexpr const char* kChannel = "io.components.reader";

/// A new component of the element's type with its leaf name; null, with the error logged, when there is none.
CComponentPtr MakeComponent(const TiXmlElement* element)
{
    const char* typeText = element->Attribute("type");
    const Name type(typeText && *typeText ? typeText : nullptr);
    if (type.Empty())
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to read component: undefined type");
        return nullptr;
    }
    CComponentPtr made(CComponentFactory::Instance()->CreateRaw(type));
    if (!made)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to read component: unable to instantiate component of type \"%s\"",
                 typeText);
        return nullptr;
    }
    const char* nameText = element->Attribute("name");
    if (nameText && *nameText)
        made->SetLeafPath(Name(nameText));
    return made;
}

/// Reads the element's "component" children under `parent`. Each child is attached before its own children are
/// read, so it takes its final path once: attaching a finished subtree re-paths all of it, which made a deep
/// chain read from the leaves up cost the cube of its depth.
void ReadChildComponents(const TiXmlElement* element, CComponent* parent)
{
    for (const TiXmlElement* child = element->FirstChildElement("component"); child;
         child = child->NextSiblingElement("component"))
    {
        const CComponentPtr sub = MakeComponent(child);
        if (!sub)
            continue;
        sub->Attach(CComponentPtr(parent));
        ReadChildComponents(child, sub.get());
        ReadComponentParams(child, sub.get());
    }
}

} // namespace

bool ReadComponent(const TiXmlElement* element, CComponentPtr& out)
{
    out.reset();
    if (!element)
        return false;
    out = MakeComponent(element);
    if (!out)
        return false;
    ReadChildComponents(element, out.get());
    return true;
}

void ReadComponentParams(const TiXmlElement* element, CComponent* component)
{
    if (!element || !component)
        return;
    ParamMap params;
    if (ReadParamsElement(element, params))
        component->SetParams(params);
}
