/*
 * Parses one location element into a LocationDesc. The name, path and definition are required, and
 * parsing stops at the first missing one with a debug line. The params element is optional.
 */
#include "game/locations/LocationDesc.h"

#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/XmlAttributes.h"

#include <tinyxml.h>

namespace
{
const char* const kChannel = "location.manager";

/// The "value" of the "param" child named `key`; false when there is no such child or it has no value.
bool ReadParamText(const TiXmlElement* element, const char* key, std::string& out)
{
    const TiXmlElement* param = XmlFindParamElement(element, Name(key));
    return param && XmlGetAttribute(param, "value", out);
}
} // namespace

bool ReadLocationDesc(const TiXmlElement* element, LocationDesc& out)
{
    // The fields fill a local copy, and `out` is assigned only after every required piece is read,
    // so a failed read leaves `out` untouched.
    LocationDesc desc;
    if (!XmlReadNameAttribute(element, Name("name"), desc.name))
    {
        LogPrint(LOG_DEBUG, kChannel, "Failed to read location name");
        return false;
    }
    if (!ReadParamText(element, "path", desc.path))
    {
        LogPrint(LOG_DEBUG, kChannel, "Failed to read location path");
        return false;
    }
    if (!ReadParamText(element, "definition", desc.definition))
    {
        LogPrint(LOG_DEBUG, kChannel, "Failed to read location definition");
        return false;
    }
    // A missing params element is not an error; desc.params then keeps its default-constructed
    // contents.
    if (const TiXmlElement* params = XmlFindParamElement(element, Name("params")))
        ReadParamsElement(params, desc.params.ToMap());
    out = desc;
    return true;
}
