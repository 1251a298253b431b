/*
 * Each reader finds the key's "param" child through XmlFindParamElement, takes its "value"
 * attribute and hands that text to one parser from ValueText. A missing child or a missing
 * attribute reaches the parser as a null pointer. The name and resource readers check the text
 * themselves, so their output changes only when the value gives a nonempty name.
 */
#include "core/ParamReaders.h"

#include "core/Color.h"
#include "core/Transform.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"

#include <tinyxml.h>

namespace
{
const char* ParamValueText(Name key, const TiXmlElement* element)
{
    const TiXmlElement* param = XmlFindParamElement(element, key);
    return param ? param->Attribute("value") : nullptr;
}
} // namespace

bool ReadParamFloats(Name key, const TiXmlElement* element, int count, float* out)
{
    return ParseFloatList(ParamValueText(key, element), out, count);
}

bool ReadParamFloat(Name key, const TiXmlElement* element, float& out)
{
    return TryParseFloat(ParamValueText(key, element), out);
}

bool ReadParamInt(Name key, const TiXmlElement* element, int32_t& out)
{
    return TryParseInt(ParamValueText(key, element), out);
}

bool ReadParamUInt(Name key, const TiXmlElement* element, uint32_t& out)
{
    return TryParseUnsigned(ParamValueText(key, element), out);
}

bool ReadParamBool(Name key, const TiXmlElement* element, bool& out)
{
    return ParseBool(ParamValueText(key, element), out);
}

bool ReadParamColor(Name key, const TiXmlElement* element, Color& out)
{
    return ParseColorText(ParamValueText(key, element), out);
}

bool ReadParamName(Name key, const TiXmlElement* element, Name& out)
{
    const char* text = ParamValueText(key, element);
    // A null or empty value is refused before interning, so an empty value never replaces a name
    // the caller already holds.
    if (!text || !*text)
        return false;
    out = Name(text);
    return true;
}

bool ReadParamResource(Name key, const TiXmlElement* element, ResourceName& out)
{
    const char* text = ParamValueText(key, element);
    if (!text)
        return false;
    // The name is built in a local first; when it comes out empty, out keeps its earlier value.
    const ResourceName name(text);
    if (name.Empty())
        return false;
    out = name;
    return true;
}

bool ReadTransformParam(const TiXmlElement* element, EX::Transform& out)
{
    // The key is always "transform". out is passed to the parser as it stands, so parsing starts
    // from the caller's transform rather than a fresh one.
    return ParseTransformText(ParamValueText(Name("transform"), element), out);
}
