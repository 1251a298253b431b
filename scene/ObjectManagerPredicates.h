#pragma once

#include "core/Guid.h"
#include "core/StringEdict.h"

#include <set>

// The tests of registry searches: a unique predicate names the object (by GUID or by name), a type predicate
// filters by type key (any type, one key or a set of keys).
namespace ObjectManager
{

struct NullType
{
};

template <class T, class Key> struct UniquePredicate;

template <class T> struct UniquePredicate<T, Guid>
{
    Guid guid;
    bool operator()(const T& object) const
    {
        return object.GetGUID() == guid;
    }
};

template <class T> struct UniquePredicate<T, Name>
{
    Name name;
    bool operator()(const T& object) const
    {
        return object.GetName() == name;
    }
};

template <class T, class Key> struct TypePredicate;

template <class T> struct TypePredicate<T, NullType>
{
    bool operator()(const T&) const
    {
        return true;
    }
};

template <class T> struct TypePredicate<T, Name>
{
    Name type;
    bool operator()(const T& object) const
    {
        return object.GetType() == type;
    }
};

template <class T> struct TypePredicate<T, std::set<Name>>
{
    std::set<Name> types;
    bool operator()(const T& object) const
    {
        return types.count(object.GetType()) != 0;
    }
};

} // namespace ObjectManager
