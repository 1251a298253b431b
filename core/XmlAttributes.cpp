/*
 * Reads and writes typed values on TinyXML elements, delegating all text conversion to the
 * ValueText parsers and formatters. Readers that take a Name look the attribute up by exact
 * spelling first, then ignoring case. Readers without a name read the element's own "value"
 * attribute, as on param children. Param children are "param" elements found by their "name"
 * attribute ignoring case, and writers create one when it is missing. A null element or name makes
 * every reader and writer return false without touching its output.
 */
#include "core/XmlAttributes.h"

#include "core/Box2.h"
#include "core/Color.h"
#include "core/Guid.h"
#include "core/Transform.h"
#include "core/ValueText.h"

#include <tinyxml.h>

namespace
{

/// The attribute's text, or null when the element, the attribute name or the attribute is missing. A name
/// keeps the spelling of its first interning, so an attribute spelled otherwise is found ignoring case.
const char* AttributeText(const TiXmlElement* element, Name attribute)
{
    // A null text from the name is treated like a missing attribute.
    const char* name = attribute.c_str();
    if (!element || !name)
        return nullptr;
    // The exact lookup is tried first. The fallback scans the attributes in document order, and
    // the first case-insensitive match wins.
    if (const char* exact = element->Attribute(name))
        return exact;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        if (EqualsNoCase(a->Name(), name))
            return a->Value();
    return nullptr;
}

const char* ValueText(const TiXmlElement* element)
{
    // Only the exact spelling "value" is looked up here, with no case-insensitive fallback.
    return element ? element->Attribute("value") : nullptr;
}

bool SetText(TiXmlElement* element, const char* attribute, const std::string& text)
{
    // An empty attribute name is rejected. A null element also ends up here when
    // XmlObtainParamElement could not supply one, so the param writers report false.
    if (!element || !attribute || !*attribute)
        return false;
    element->SetAttribute(attribute, text);
    return true;
}

} // namespace

const TiXmlElement* XmlFindParamElement(const TiXmlElement* element, Name key)
{
    const char* keyText = key.c_str();
    if (!element || !keyText)
        return nullptr;
    // When several param children share a name, differing only in case, the first one wins.
    for (const TiXmlElement* child = element->FirstChildElement("param"); child;
         child = child->NextSiblingElement("param"))
        if (EqualsNoCase(child->Attribute("name"), keyText))
            return child;
    return nullptr;
}

TiXmlElement* XmlFindParamElement(TiXmlElement* element, Name key)
{
    // The element passed in was non-const, so removing const from the result restores its real
    // type.
    return const_cast<TiXmlElement*>(XmlFindParamElement(static_cast<const TiXmlElement*>(element), key));
}

TiXmlElement* XmlObtainParamElement(TiXmlElement* element, Name key)
{
    if (!element || key.Empty())
        return nullptr;
    if (TiXmlElement* found = XmlFindParamElement(element, key))
        return found;
    // LinkEndChild gives the new element to the parent, which deletes it with the tree.
    auto* param = new TiXmlElement("param");
    param->SetAttribute("name", key.c_str());
    element->LinkEndChild(param);
    return param;
}

bool XmlElementNameIs(const TiXmlElement* element, Name name)
{
    // For a TiXmlElement, Value() is the tag name, compared here ignoring case.
    return element && !name.Empty() && EqualsNoCase(element->Value(), name.c_str());
}

void XmlRemoveComments(TiXmlNode* node)
{
    if (!node)
        return;
    TiXmlNode* child = node->FirstChild();
    while (child)
    {
        // The next sibling is saved first because RemoveChild deletes the child. Comments are
        // removed at every depth through recursion.
        TiXmlNode* next = child->NextSibling();
        if (child->Type() == TiXmlNode::TINYXML_COMMENT)
            node->RemoveChild(child);
        else
            XmlRemoveComments(child);
        child = next;
    }
}

bool XmlGetAttribute(const TiXmlElement* element, const char* attribute, std::string& out)
{
    // Only the exact spelling is looked up here, unlike the Name-based readers below.
    if (!element || !attribute)
        return false;
    const char* text = element->Attribute(attribute);
    if (!text)
        return false;
    out = text;
    return true;
}

bool XmlReadIntAttribute(const TiXmlElement* element, Name attribute, int32_t& out)
{
    // A missing attribute passes null on, and the parser returns false, leaving out unchanged.
    return TryParseInt(AttributeText(element, attribute), out);
}

bool XmlReadUnsignedAttribute(const TiXmlElement* element, Name attribute, uint32_t& out)
{
    return TryParseUnsigned(AttributeText(element, attribute), out);
}

bool XmlReadBoolAttribute(const TiXmlElement* element, Name attribute, bool& out)
{
    return ParseBool(AttributeText(element, attribute), out);
}

bool XmlReadStringAttribute(const TiXmlElement* element, Name attribute, std::string& out)
{
    const char* text = AttributeText(element, attribute);
    if (!text)
        return false;
    out = text;
    return true;
}

bool XmlReadNameAttribute(const TiXmlElement* element, Name attribute, Name& out)
{
    const char* text = AttributeText(element, attribute);
    if (!text)
        return false;
    out = Name(text);
    return !out.Empty();
}

bool XmlReadFloatsAttribute(const TiXmlElement* element, Name attribute, float* out, int count)
{
    return ParseFloatList(AttributeText(element, attribute), out, count);
}

bool XmlReadGuidAttribute(const TiXmlElement* element, Name attribute, boost::uuids::uuid& out)
{
    return ParseGuidText(AttributeText(element, attribute), out);
}

// No attribute name is taken: this reads the element's "value" attribute, like the readers below
// it.
bool XmlReadFloatAttribute(const TiXmlElement* element, float& out)
{
    return TryParseFloat(ValueText(element), out);
}

bool XmlReadResourceAttribute(const TiXmlElement* element, ResourceName& out)
{
    const char* text = ValueText(element);
    if (!text)
        return false;
    out = ResourceName(text);
    return !out.Empty();
}

bool XmlReadIntsAttribute(const TiXmlElement* element, int32_t* out, int count)
{
    return ParseIntList(ValueText(element), out, count);
}

bool XmlReadTransformAttribute(const TiXmlElement* element, EX::Transform& out)
{
    // Fields the text does not give keep their values in out.
    return ParseTransformText(ValueText(element), out);
}

bool XmlReadColorAttribute(const TiXmlElement* element, Color& out)
{
    return ParseColorText(ValueText(element), out);
}

bool WriteParamInt(TiXmlElement* element, const char* attribute, int32_t value)
{
    // SetAttribute replaces an attribute of exactly this name, or adds one if there is none.
    return SetText(element, attribute, FormatInt(value));
}

bool WriteParamUInt(TiXmlElement* element, const char* attribute, uint32_t value)
{
    return SetText(element, attribute, FormatUnsigned(value));
}

bool WriteParamBool(TiXmlElement* element, const char* attribute, bool value)
{
    return SetText(element, attribute, FormatBool(value));
}

bool WriteParamFloat(TiXmlElement* element, const char* attribute, float value)
{
    // Six decimals: 0.1234567 is written as "0.123457" and 1e-7 as "0.000000".
    return SetText(element, attribute, FormatFloat(value));
}

bool WriteParamText(TiXmlElement* element, const char* attribute, const std::string& value)
{
    return SetText(element, attribute, value);
}

bool WriteParamColor(TiXmlElement* element, const char* attribute, const Color& value)
{
    return SetText(element, attribute, FormatColor(value));
}

bool WriteTransformParam(TiXmlElement* element, const char* attribute, const EX::Transform& value)
{
    // An unscaled transform is written without a scale, so reading it back into a transform keeps
    // that transform's existing scale.
    return SetText(element, attribute, FormatTransform(value));
}

bool WriteNameAttribute(TiXmlElement* element, const char* attribute, Name value)
{
    return SetText(element, attribute, value.str());
}

bool WriteResourceAttribute(TiXmlElement* element, const char* attribute, ResourceName value)
{
    return SetText(element, attribute, value.str());
}

bool WriteGuidAttribute(TiXmlElement* element, const char* attribute, const boost::uuids::uuid& value)
{
    return SetText(element, attribute, FormatGuid(value));
}

bool WriteParamVector(TiXmlElement* element, const Vector2<float>& value)
{
    // These writers set the element's own "value" attribute, the one the unnamed readers read.
    return SetText(element, "value", FormatVector(value));
}

bool WriteParamVector(TiXmlElement* element, const Vector2<int32_t>& value)
{
    return SetText(element, "value", FormatVector(value));
}

bool WriteParamBox(TiXmlElement* element, const Box2<float>& value)
{
    return SetText(element, "value", FormatBox(value));
}

bool WriteParamBox(TiXmlElement* element, const Box2<int32_t>& value)
{
    return SetText(element, "value", FormatBox(value));
}

bool WriteParamName(TiXmlElement* parent, Name key, Name value)
{
    // Finds or creates the param child named key, then writes its "value". A null parent or an
    // empty key gives no element, so the write returns false.
    return WriteNameAttribute(XmlObtainParamElement(parent, key), "value", value);
}

bool WriteParamResource(TiXmlElement* parent, Name key, ResourceName value)
{
    return WriteResourceAttribute(XmlObtainParamElement(parent, key), "value", value);
}
