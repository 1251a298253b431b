/*
 * Builds a component tree from XML: the type attribute picks what the factory makes, a name
 * attribute sets the leaf path, and each nested component element is read the same way, attached
 * to its parent, then given its own parameters. The root's parameters are not applied here.
 */
#include "scene/extended/ComponentReader.h"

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
} // namespace

bool ReadComponent(const TiXmlElement* element, CComponentPtr& out)
{
    // A failure leaves the output null.
    out.reset();
    if (!element)
        return false;
    const char* typeText = element->Attribute("type");
    const Name type(typeText && *typeText ? typeText : nullptr);
    if (type.Empty())
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to read component: undefined type");
        return false;
    }
    CComponent* made = CComponentFactory::Instance()->CreateRaw(type);
    if (!made)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to read component: unable to instantiate component of type \"%s\"",
                 typeText);
        return false;
    }
    out = made;
    const char* nameText = element->Attribute("name");
    if (nameText && *nameText)
        out->SetLeafPath(Name(nameText));
    for (const TiXmlElement* child = element->FirstChildElement("component"); child;
         child = child->NextSiblingElement("component"))
    {
        CComponentPtr sub;
        // A child that fails is skipped; its siblings are still read and the parent still
        // succeeds.
        if (!ReadComponent(child, sub))
            continue;
        sub->Attach(out);
        ReadComponentParams(child, sub.get());
    }
    return true;
}

void ReadComponentParams(const TiXmlElement* element, CComponent* component)
{
    if (!element || !component)
        return;
    ParamMap params;
    // Nothing is applied when reading the parameters fails.
    if (ReadParamsElement(element, params))
        component->SetParams(params);
}
