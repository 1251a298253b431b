#pragma once

#include "core/ParamFwd.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

// The XML form of parameter values: "param" elements with "name", "type" and "value" (arrays: "size" and
// children with "index"; maps: nested "param" children). Unreadable elements are skipped; nothing is thrown.

class TiXmlElement;
class Spline;

/// Reads one "param" element. The key is set from "name" (empty when absent) whether or not the value reads;
/// the value changes only when it reads.
bool ReadParamValue(const TiXmlElement* element, Name& key, CParamValue& value);
/// Every readable, named "param" child into the map, later ones over earlier ones; the map is not cleared.
/// False only for a missing element.
bool ReadParamsElement(const TiXmlElement* element, ParamMap& map);
/// Rebuilds the array from the children of an "array" element; false for a missing element or a "size"
/// beyond kMaxParamArraySize.
bool ReadParamArray(const TiXmlElement* element, ParamValueArray& array);
/// Writes one value's attributes (and children) into the element; false, writing nothing, for the empty and
/// reference kinds.
bool WriteParamValue(TiXmlElement* element, Name key, const CParamValue& value);
/// Appends one "param" child per named, writable entry in map order; false only for a missing element.
bool WriteParamsElement(TiXmlElement* element, const ParamMap& map);
/// A new spline from the element's "points" array of float2 values (other kinds skipped) and its "looped"
/// flag, simplified and measured; false, leaving `spline` as it was, without a "points" array.
bool ReadSpline(const TiXmlElement* element, boost::intrusive_ptr<Spline>& spline);

/// Array "size" values above this are refused like unreadable elements.
constexpr int kMaxParamArraySize = 1000000;
