#pragma once

#include "core/ParamFwd.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The XML form of parameter values: "param" elements with "name", "type" and "value" (arrays: "size" and
// children with "index"; maps: nested "param" children). Unreadable elements are skipped; nothing is thrown.

class TiXmlElement;
class Spline;

/// Reads one "param" element. The key is set from "name" (empty when absent) whether or not the value reads;
/// the value changes only when it reads.
bool ReadParamValue(const TiXmlElement* element, Name& key, CParamValue& value);
/// Every readable, named "param" child into the map, later ones over earlier ones; the map is not cleared.
/// False only for a missing element. The children it skips are told to a ParamReadNotes, when one is alive.
bool ReadParamsElement(const TiXmlElement* element, ParamMap& map);
/// Rebuilds the array from the children of an "array" element; false for a missing element, a "size" beyond
/// kMaxParamArraySize, or elements beyond what is left of the read's budget (see ParamReadScope).
bool ReadParamArray(const TiXmlElement* element, ParamValueArray& array);
/// Writes one value's attributes (and children) into the element; false, writing nothing, for the empty and
/// reference kinds.
bool WriteParamValue(TiXmlElement* element, Name key, const CParamValue& value);
/// Appends one "param" child per named, writable entry in map order; false only for a missing element.
bool WriteParamsElement(TiXmlElement* element, const ParamMap& map);
/// A new spline from the element's "points" array of float2 values (other kinds skipped) and its "looped"
/// flag, simplified and measured; false, leaving `spline` as it was, without a "points" array.
bool ReadSpline(const TiXmlElement* element, boost::intrusive_ptr<Spline>& spline);
/// The form ReadSpline reads: the control points as the "points" array of float2 values and the "looped" flag,
/// appended as "param" children. False only for a missing element.
bool WriteSpline(TiXmlElement* element, const Spline& spline);

/// While one is alive, the writers on this thread write float values ("float" params and the members of
/// "float2" and "rectf" ones) so that they read back as the same floats (FormatFloatExact) instead of with six
/// decimals only. For documents that keep values from one run to the next, as a player's settings.
class ParamExactFloatScope
{
  public:
    ParamExactFloatScope();
    ~ParamExactFloatScope();
    ParamExactFloatScope(const ParamExactFloatScope&) = delete;
    ParamExactFloatScope& operator=(const ParamExactFloatScope&) = delete;
};

/// Array "size" values above this are refused like unreadable elements.
constexpr int kMaxParamArraySize = 1000000;
/// The array elements one read may allocate in all, nested arrays included; arrays beyond it are refused
/// like unreadable elements, so a small document cannot demand gigabytes through many capped arrays.
constexpr int kMaxParamReadElements = 4000000;

/// While one is alive, every parameter read on this thread draws on one budget of kMaxParamReadElements
/// array elements; a reader of a document in several pieces (one section at a time) holds one for the whole
/// document. Without one, each read has a budget of its own. Nested scopes share the outermost one's budget.
class ParamReadScope
{
  public:
    explicit ParamReadScope(int64_t budget = kMaxParamReadElements);
    ~ParamReadScope();
    ParamReadScope(const ParamReadScope&) = delete;
    ParamReadScope& operator=(const ParamReadScope&) = delete;

    /// Takes `count` elements from the current budget; false, taking nothing, when fewer are left.
    static bool Take(int64_t count);

  private:
    bool m_owner = false;
    int64_t m_remaining = 0;
};

/// While one is alive, the parameter reads on this thread note each "param" element they skip (one that does not
/// read, or has no name where a map needs one; at any depth), which they otherwise drop unseen; a reader that
/// must report them holds one around its read. The innermost one alive takes the notes.
class ParamReadNotes
{
  public:
    ParamReadNotes();
    ~ParamReadNotes();
    ParamReadNotes(const ParamReadNotes&) = delete;
    ParamReadNotes& operator=(const ParamReadNotes&) = delete;

    /// The "name" of each skipped element in document order; for one without a name, the name of the element
    /// holding it (empty when that has none either).
    const std::vector<std::string>& Skipped() const
    {
        return m_skipped;
    }

    /// Notes `element`, a child of `parent`, as skipped; nothing without a ParamReadNotes alive.
    static void Note(const TiXmlElement* element, const TiXmlElement* parent);

  private:
    ParamReadNotes* m_outer;
    std::vector<std::string> m_skipped;
};
