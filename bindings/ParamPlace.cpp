/*
 * Implements the place kinds behind the ParamPlaces factories. Owned holds its target itself,
 * BorrowedMap points at engine storage and checks its owner, Entry and Element step into a map or
 * array place by name or index, and Inside reads a value place as the map or array it holds. Every
 * Find walks the chain again from the outermost place, so an erased entry, a shrunk array or a
 * changed kind yields null instead of a stale pointer. Changed and Level pass along the chain to
 * the outermost place, with Inside adding one level, which FitsAt uses to bound nesting.
 */
#include "bindings/ParamPlace.h"

#include "core/CParamValue.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace ParamPlaces
{

namespace
{

template <class Target> class Owned final : public Place<Target>
{
  public:
    explicit Owned(Target target) : m_target(std::move(target))
    {
    }
    // Find is const, yet callers write through the returned pointer, hence the mutable member; an
    // owned target is never gone, so both accesses find it.
    Target* Find(Access) const override
    {
        return &m_target;
    }
    int Level() const override
    {
        return std::is_same<Target, CParamValue>::value ? 0 : 1; // a value of its own lies in no container
    }

  private:
    mutable Target m_target;
};

bool IsAlive(const LivenessFlagPtr& owner)
{
    // A null flag counts as dead, so the map is not found.
    return owner && owner->IsAlive();
}

bool IsAlive(const KeeperPtr&)
{
    return true; // the place keeps its owner alive
}

template <class Owner> class BorrowedMap final : public MapPlace
{
  public:
    BorrowedMap(ParamMap& map, Owner owner) : m_map(map), m_owner(std::move(owner))
    {
    }
    ParamMap* Find(Access) const override
    {
        // Level and Changed keep the defaults: level 1 and no notice to the owner.
        return IsAlive(m_owner) ? &m_map : nullptr;
    }

  private:
    ParamMap& m_map; // inside the owner
    Owner m_owner;
};

class Entry final : public ValuePlace
{
  public:
    Entry(MapPlacePtr map, Name name) : m_map(std::move(map)), m_name(name)
    {
    }
    CParamValue* Find(Access access) const override
    {
        ParamMap* map = m_map->Find(access);
        // The empty name finds nothing, even if the map holds an entry under it.
        if (!map || m_name.Empty())
            return nullptr;
        // find never inserts, unlike operator[], so looking up a missing name leaves the map
        // unchanged.
        const auto found = map->find(m_name);
        return found == map->end() ? nullptr : &found->second;
    }
    void Changed() const override
    {
        m_map->Changed();
    }
    int Level() const override
    {
        return m_map->Level();
    }

  private:
    MapPlacePtr m_map;
    Name m_name;
};

class Element final : public ValuePlace
{
  public:
    Element(ArrayPlacePtr array, uint32_t index) : m_array(std::move(array)), m_index(index)
    {
    }
    CParamValue* Find(Access access) const override
    {
        ParamValueArray* array = m_array->Find(access);
        // An index past the current size finds nothing; the array never grows by finding.
        return array && m_index < array->size() ? &(*array)[m_index] : nullptr;
    }
    void Changed() const override
    {
        m_array->Changed();
    }
    int Level() const override
    {
        return m_array->Level();
    }

  private:
    ArrayPlacePtr m_array;
    uint32_t m_index;
};

template <class Target> class Inside final : public Place<Target>
{
  public:
    explicit Inside(ValuePlacePtr value) : m_value(std::move(value))
    {
    }
    Target* Find(Access access) const override
    {
        CParamValue* value = m_value->Find(access);
        return value ? value->TryGet<Target>() : nullptr;
    }
    void Changed() const override
    {
        m_value->Changed();
    }
    int Level() const override
    {
        // One more container than the value holds: MapIn(EntryOf(OwnMap(), n)) has level 1 + 1 =
        // 2.
        return m_value->Level() + 1;
    }

  private:
    ValuePlacePtr m_value;
};

/// The nesting of the value, counted no further than `limit` + 1 (so the walk goes no deeper either).
int NestingBelow(const CParamValue& value, int limit)
{
    // Example: a map holding an array that holds an int gives 0 for the int, 1 for the array and 2
    // for the map. The loops stop once a child reaches `limit`, so the result never passes limit +
    // 1, and the recursion ends where limit reaches 0.
    int deepest = 0;
    if (const ParamMap* map = value.TryGet<ParamMap>())
    {
        for (auto entry = map->begin(); entry != map->end() && deepest < limit; ++entry)
            deepest = std::max(deepest, NestingBelow(entry->second, limit - 1));
        return 1 + deepest;
    }
    if (const ParamValueArray* array = value.TryGet<ParamValueArray>())
    {
        for (auto element = array->begin(); element != array->end() && deepest < limit; ++element)
            deepest = std::max(deepest, NestingBelow(*element, limit - 1));
        return 1 + deepest;
    }
    return 0;
}

} // namespace

int NestingOf(const CParamValue& value)
{
    return NestingBelow(value, kMaxNesting);
}

bool FitsAt(int level, const CParamValue& value)
{
    // Example: level 2 and a value of nesting 255 give 257, more than kMaxNesting's 256, so the
    // result is false.
    return level + NestingOf(value) <= kMaxNesting;
}

MapPlacePtr OwnMap()
{
    return new Owned<ParamMap>(ParamMap());
}

MapPlacePtr OwnMap(ParamMap map)
{
    return new Owned<ParamMap>(std::move(map));
}

ArrayPlacePtr OwnArray()
{
    return new Owned<ParamValueArray>(ParamValueArray());
}

ArrayPlacePtr OwnArray(ParamValueArray array)
{
    return new Owned<ParamValueArray>(std::move(array));
}

ValuePlacePtr OwnValue(CParamValue value)
{
    return new Owned<CParamValue>(std::move(value));
}

MapPlacePtr BorrowMap(ParamMap& map, LivenessFlagPtr owner)
{
    return new BorrowedMap<LivenessFlagPtr>(map, std::move(owner));
}

MapPlacePtr BorrowMap(ParamMap& map, KeeperPtr owner)
{
    return new BorrowedMap<KeeperPtr>(map, std::move(owner));
}

ValuePlacePtr EntryOf(MapPlacePtr map, Name name)
{
    return new Entry(std::move(map), name);
}

ValuePlacePtr ElementOf(ArrayPlacePtr array, uint32_t index)
{
    return new Element(std::move(array), index);
}

MapPlacePtr MapIn(ValuePlacePtr value)
{
    return new Inside<ParamMap>(std::move(value));
}

ArrayPlacePtr ArrayIn(ValuePlacePtr value)
{
    return new Inside<ParamValueArray>(std::move(value));
}

} // namespace ParamPlaces
