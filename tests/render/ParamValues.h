/*
 * Helpers that each build one CParamValue of a single kind, using default construction and then
 * one setter. They let tests write descriptions as nested ParamMap literals.
 */
#pragma once

// Parameter values of each kind for the descriptions that tests build.
#include "core/CParamValue.h"

#include <vector>

namespace TestParams
{

inline CParamValue Float(float f)
{
    CParamValue value;
    value.SetFloat(f);
    return value;
}

inline CParamValue Unsigned(uint32_t u)
{
    CParamValue value;
    value.SetUnsigned(u);
    return value;
}

inline CParamValue Int(int32_t i)
{
    CParamValue value;
    value.SetInt(i);
    return value;
}

/// A general name.
inline CParamValue Word(const char* text)
{
    CParamValue value;
    // This sets a Name, whereas Resource sets a ResourceName. Mask descriptions use Word for
    // "type" entries and Resource for textures and sprites.
    value.SetName(Name(text));
    return value;
}

inline CParamValue Resource(const char* name)
{
    CParamValue value;
    value.SetResource(ResourceName(name));
    return value;
}

inline CParamValue Vec(float x, float y)
{
    CParamValue value;
    value.SetVector2f({x, y});
    return value;
}

inline CParamValue Map(const ParamMap& map)
{
    CParamValue value;
    value.SetParams(map);
    return value;
}

inline CParamValue Place(const EX::Transform& transform)
{
    CParamValue value;
    value.SetTransform(transform);
    return value;
}

inline CParamValue Colour(const Color& color)
{
    CParamValue value;
    value.SetColor(color);
    return value;
}

/// An array of the items, each made a value by `make`.
template <class Item, class Make> CParamValue Array(const std::vector<Item>& items, Make make)
{
    // For example, Array(std::vector<float>{1, 2}, Float) gives an array holding two float values,
    // kept in the order of the items.
    ParamValueArray array;
    for (const Item& item : items)
        array.push_back(make(item));
    CParamValue value;
    value.SetArray(array);
    return value;
}

} // namespace TestParams
