#pragma once

#include "core/LivenessFlag.h"
#include "core/ParamFwd.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

// Where a parameter map, a value array or a single parameter value lives, as script objects see it. Scripts keep
// views of values that live inside other values (an entry of a map inside an array inside a settings section...);
// such storage moves or disappears whenever a script or the engine changes the container. So a view never keeps
// a pointer into a container: it keeps the counted place of its source and the step from there (a name or an
// index) and finds its target again on every use. A target that is gone (an entry erased, an index past a shrunk
// array, a value that no longer holds a map or an array, an engine owner destroyed) is not found, so it reads as
// missing and takes no writes.
//
// A pointer that Find hands out is valid until the next call into the script runtime: any Lua allocation may run
// script finalizers that change containers. Copy what you need first, then call into Lua. Main thread only.
namespace ParamPlaces
{

enum class Access
{
    Read,
    Write // null for a target that is gone or may not be changed (a read-only settings section)
};

template <class Target> class Place : public SmartBase::Simple
{
  public:
    /// The target now; null when it is gone.
    virtual Target* Find(Access access) const = 0;
    /// Tells the target's owner that it was changed through this place (settings sections notify their
    /// listeners). Call it after the change, once no pointer into the target is used any more.
    virtual void Changed() const
    {
    }
    /// How many containers hold a value stored at this place: for a map or an array place the container and those
    /// around it (1 for a map or an array of its own), for a value place those around the value.
    virtual int Level() const
    {
        return 1;
    }
};

using MapPlace = Place<ParamMap>;
using ArrayPlace = Place<ParamValueArray>;
using ValuePlace = Place<CParamValue>;
using MapPlacePtr = boost::intrusive_ptr<MapPlace>;
using ArrayPlacePtr = boost::intrusive_ptr<ArrayPlace>;
using ValuePlacePtr = boost::intrusive_ptr<ValuePlace>;
using KeeperPtr = boost::intrusive_ptr<SmartBase::Simple>;

/// Containers nest at most this deep in what scripts store. Copying and freeing a value recurse once a level, so
/// a script that wrapped a map in itself over and over (each copy one level deeper) would overflow the stack.
constexpr int kMaxNesting = 256;

/// How deep containers nest in the value: 0 for a value that is no map or array, 1 for one holding none...;
/// counts no further than kMaxNesting + 1.
int NestingOf(const CParamValue& value);
/// The value may be stored at a place of level `level` (see Place::Level) without passing kMaxNesting.
bool FitsAt(int level, const CParamValue& value);

// Storage of the place's own, made by script constructors and copies.
MapPlacePtr OwnMap();
MapPlacePtr OwnMap(ParamMap map);
ArrayPlacePtr OwnArray();
ArrayPlacePtr OwnArray(ParamValueArray array);
ValuePlacePtr OwnValue(CParamValue value);

/// A map the engine owns: found while the owner's flag says it lives (the engine object holding the map derives
/// LivenessTracked).
MapPlacePtr BorrowMap(ParamMap& map, LivenessFlagPtr owner);
/// A map inside a counted engine object, which the place keeps alive.
MapPlacePtr BorrowMap(ParamMap& map, KeeperPtr owner);

/// The value under `name` in the map; never created by finding (the empty name finds nothing).
ValuePlacePtr EntryOf(MapPlacePtr map, Name name);
/// Element `index` of the array; never created by finding.
ValuePlacePtr ElementOf(ArrayPlacePtr array, uint32_t index);
/// The map a value holds; gone while the value holds another kind.
MapPlacePtr MapIn(ValuePlacePtr value);
/// The array a value holds; gone while the value holds another kind.
ArrayPlacePtr ArrayIn(ValuePlacePtr value);

} // namespace ParamPlaces
