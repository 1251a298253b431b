/*
 * Implements value equality, range-checked array access for scripts, map lookups and the recursive
 * merge of parameter maps. Equality compares kinds first, then the payloads of the matching
 * alternative through a visitor. MergeParams hands each source entry to MergeParam, which calls
 * MergeParams again when both sides hold maps.
 */
#include "core/CParamValue.h"

#include "core/Log.h"

#include <exception>
#include <utility>

namespace
{
struct EqualPayloads : boost::static_visitor<bool>
{
    explicit EqualPayloads(const CParamValue::Variant& other) : m_other(other)
    {
    }

    // Called with a's payload; once the kinds match, `other` is non-null, and the blank kind
    // compares equal without operator==.
    template <class T> bool operator()(const T& payload) const
    {
        const T* other = boost::get<T>(&m_other);
        return other && Equal(payload, *other);
    }

  private:
    static bool Equal(const boost::blank&, const boost::blank&)
    {
        return true;
    }
    template <class T> static bool Equal(const T& a, const T& b)
    {
        return a == b;
    }

    const CParamValue::Variant& m_other;
};
} // namespace

bool operator==(const CParamValue& a, const CParamValue& b)
{
    // Different kinds are never equal, even int 1 against unsigned 1.
    if (a.GetType() != b.GetType())
        return false;
    return boost::apply_visitor(EqualPayloads(b.m_value), a.m_value);
}

ParamValueArray& CParamValue::EnsureArray()
{
    if (ParamValueArray* array = TryGet<ParamValueArray>())
        return *array;
    // A payload of another kind is discarded, so a value holding 5 becomes an empty array.
    m_value = ParamValueArray();
    return boost::get<ParamValueArray>(m_value);
}

const CParamValue* ParamArrayGet(const ParamValueArray& array, int index)
{
    // The sign is checked before the cast, since -1 cast to size_t would pass the upper check.
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        return nullptr;
    return &array[static_cast<size_t>(index)];
}

bool ParamArraySet(ParamValueArray& array, int index, const CParamValue& value)
{
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        return false;
    array[static_cast<size_t>(index)] = value;
    return true;
}

int ParamArrayGetSize(const ParamValueArray& array)
{
    return static_cast<int>(array.size());
}

bool ParamArraySetSize(ParamValueArray& array, int size)
{
    if (size < 0)
        return false;
    try
    {
        array.resize(static_cast<size_t>(size));
        return true;
    }
    catch (const std::exception& error)
    {
        // Resize can throw for a size that memory refuses; the failure is logged on core.params
        // and returned as false.
        LogPrint(LOG_ERROR, "core.params", "Unable to resize a value array to %d elements: %s", size, error.what());
        return false;
    }
}

bool FindParamValue(const ParamMap& map, Name key, const CParamValue** out)
{
    const auto it = map.find(key);
    const CParamValue* found = it != map.end() ? &it->second : nullptr;
    if (out)
        *out = found;
    return found != nullptr;
}

bool FindParamValue(ParamMap& map, Name key, CParamValue** out)
{
    const auto it = map.find(key);
    CParamValue* found = it != map.end() ? &it->second : nullptr;
    if (out)
        *out = found;
    return found != nullptr;
}

bool AcquireParamValue(ParamMap& map, Name key, CParamValue** out)
{
    if (key.Empty())
    {
        if (out)
            *out = nullptr;
        return false;
    }
    // operator[] inserts an empty value for a missing key, so every non-empty key gets an entry
    // here.
    CParamValue& value = map[key];
    if (out)
        *out = &value;
    return true;
}

int GetParamType(const ParamMap& map, Name key)
{
    const CParamValue* value = nullptr;
    return FindParamValue(map, key, &value) ? value->GetType() : typeUnknown;
}

void MergeParams(ParamMap& destination, const ParamMap& source)
{
    if (source.empty())
        return;
    // An empty destination takes a plain copy of the source, skipping the per-key merge.
    if (destination.empty())
    {
        destination = source;
        return;
    }
    for (const auto& [key, value] : source)
        MergeParam(destination, key, value);
}

void MergeParam(ParamMap& destination, Name key, const CParamValue& value)
{
    const auto it = destination.find(key);
    if (it == destination.end())
    {
        destination.emplace(key, value);
        return;
    }
    const ParamMap* incoming = value.TryGet<ParamMap>();
    const ParamMap* stored = it->second.TryGet<ParamMap>();
    if (incoming && stored)
    {
        // Example: stored {a:1, b:{x:1}} merged with {b:{y:2}} gives b = {x:1, y:2}.
        ParamMap merged(*stored);
        MergeParams(merged, *incoming);
        it->second.GetVariant() = std::move(merged);
        return;
    }
    // A copy first: the value may be nested inside the one it replaces.
    it->second = CParamValue(value);
}
