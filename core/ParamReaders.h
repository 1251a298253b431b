#pragma once

#include "core/StringEdict.h"

#include <cstdint>

// Readers of one "param" child of an element: the child whose "name" equals the key in any letter case, read
// through its "value" attribute. Each answers true only when the key exists and its value reads; otherwise the
// output is left as it was.

class TiXmlElement;
struct Color;
namespace EX
{
class Transform;
}

/// The first count numbers of the value list (unreadable items skipped); false when fewer were found.
bool ReadParamFloats(Name key, const TiXmlElement* element, int count, float* out);
bool ReadParamFloat(Name key, const TiXmlElement* element, float& out);
bool ReadParamInt(Name key, const TiXmlElement* element, int32_t& out);
bool ReadParamUInt(Name key, const TiXmlElement* element, uint32_t& out);
bool ReadParamBool(Name key, const TiXmlElement* element, bool& out);
bool ReadParamColor(Name key, const TiXmlElement* element, Color& out);
/// The value interned; a missing or empty value leaves the name unchanged.
bool ReadParamName(Name key, const TiXmlElement* element, Name& out);
bool ReadParamResource(Name key, const TiXmlElement* element, ResourceName& out);
/// The "transform" param read over the given transform.
bool ReadTransformParam(const TiXmlElement* element, EX::Transform& out);
