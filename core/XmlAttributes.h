#pragma once

#include "core/StringEdict.h"

#include <cstdint>
#include <string>

// Finding "param" elements and reading or writing single attributes in their text forms (core/ValueText.h).
// Readers answer false and leave the output as it was when the element is missing, the attribute name is
// empty, the attribute is absent or its text does not read. Writers answer false, writing nothing, when the
// element is missing or the attribute name is empty.

class TiXmlElement;
class TiXmlNode;
template <class T> struct Vector2;
template <class T> struct Box2;
struct Color;
namespace EX
{
class Transform;
}
namespace boost::uuids
{
struct uuid;
}

/// The first "param" child whose "name" equals the key's text in any letter case; null when none, when the
/// element is missing or the key is empty.
const TiXmlElement* XmlFindParamElement(const TiXmlElement* element, Name key);
TiXmlElement* XmlFindParamElement(TiXmlElement* element, Name key);
/// XmlFindParamElement, or else a new "param" child named after the key, appended last.
TiXmlElement* XmlObtainParamElement(TiXmlElement* element, Name key);
/// Whether the element's tag equals the name's text in any letter case.
bool XmlElementNameIs(const TiXmlElement* element, Name name);
/// Removes every comment below the node, at every depth.
void XmlRemoveComments(TiXmlNode* node);
/// The text of an attribute; false (output unchanged) when the element or the attribute is missing.
bool XmlGetAttribute(const TiXmlElement* element, const char* attribute, std::string& out);

bool XmlReadIntAttribute(const TiXmlElement* element, Name attribute, int32_t& out);
bool XmlReadUnsignedAttribute(const TiXmlElement* element, Name attribute, uint32_t& out);
bool XmlReadBoolAttribute(const TiXmlElement* element, Name attribute, bool& out);
/// Any text, the empty one included.
bool XmlReadStringAttribute(const TiXmlElement* element, Name attribute, std::string& out);
/// A non-empty text; an empty one sets the output to the empty name and answers false.
bool XmlReadNameAttribute(const TiXmlElement* element, Name attribute, Name& out);
/// Exactly count floats; the output is written only on success.
bool XmlReadFloatsAttribute(const TiXmlElement* element, Name attribute, float* out, int count);
bool XmlReadGuidAttribute(const TiXmlElement* element, Name attribute, boost::uuids::uuid& out);

// The same rules, for the attribute "value".
bool XmlReadFloatAttribute(const TiXmlElement* element, float& out);
bool XmlReadResourceAttribute(const TiXmlElement* element, ResourceName& out);
bool XmlReadIntsAttribute(const TiXmlElement* element, int32_t* out, int count);
/// Applies the text over the transform as given (fields the text lacks keep their values).
bool XmlReadTransformAttribute(const TiXmlElement* element, EX::Transform& out);
bool XmlReadColorAttribute(const TiXmlElement* element, Color& out);

bool WriteParamInt(TiXmlElement* element, const char* attribute, int32_t value);
bool WriteParamUInt(TiXmlElement* element, const char* attribute, uint32_t value);
bool WriteParamBool(TiXmlElement* element, const char* attribute, bool value);
bool WriteParamFloat(TiXmlElement* element, const char* attribute, float value);
bool WriteParamText(TiXmlElement* element, const char* attribute, const std::string& value);
bool WriteParamColor(TiXmlElement* element, const char* attribute, const Color& value);
bool WriteTransformParam(TiXmlElement* element, const char* attribute, const EX::Transform& value);
bool WriteNameAttribute(TiXmlElement* element, const char* attribute, Name value);
bool WriteResourceAttribute(TiXmlElement* element, const char* attribute, ResourceName value);
bool WriteGuidAttribute(TiXmlElement* element, const char* attribute, const boost::uuids::uuid& value);
// Vectors and boxes always go to the attribute "value".
bool WriteParamVector(TiXmlElement* element, const Vector2<float>& value);
bool WriteParamVector(TiXmlElement* element, const Vector2<int32_t>& value);
bool WriteParamBox(TiXmlElement* element, const Box2<float>& value);
bool WriteParamBox(TiXmlElement* element, const Box2<int32_t>& value);
/// Obtain the "param" child of the key under the parent and set its "value".
bool WriteParamName(TiXmlElement* parent, Name key, Name value);
bool WriteParamResource(TiXmlElement* parent, Name key, ResourceName value);
