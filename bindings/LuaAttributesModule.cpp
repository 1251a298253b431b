// The attribute classes and the module table Attributes. Index: writing and reading values, named collection
// members, indexed collection members, iterators, the Attributes functions, RegisterAttributesModule.
#include "bindings/LuaAttributeCollection.h"
#include "bindings/LuaParamValueArray.h"
#include "bindings/LuaParamValueMap.h"
#include "bindings/LuaParams.h"
#include "bindings/LuaValueConversion.h"
#include "bindings/ParamPlace.h"
#include "bindings/ParamValueKinds.h"
#include "bindings/ValueModules.h"
#include "script/LuaBindingSupport.h"

#include <lua.hpp>

#include <cmath>
#include <string>
#include <utility>

namespace
{

using namespace LuaAttributes;
using LuaBinding::ObjectPointer;

constexpr size_t kFirstReserve = 8;

luabind::object Nil(lua_State* state)
{
    lua_pushnil(state);
    luabind::object nil(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return nil;
}

// ---------------------------------------------------------------------------------------------------------------
// Values: reading converts the entry, writing converts into a local value first (the conversion may run script
// code), then finds the entry again and stores it. A failed conversion, or a value nesting too deep for the entry's
// place, stores the empty value.

/// The Lua value converted for storing; empty when it cannot be stored. `current` seeds a table of names, which
/// merges into the map the entry holds.
CParamValue Convert(const luabind::object& value, const CParamValue* current)
{
    CParamValue converted;
    if (current && current->GetType() == typeParams && luabind::type(value) == LUA_TTABLE)
        converted = *current;
    if (!LuaValues::AssignFromLua(converted, value))
        converted.Clear();
    return converted;
}

void WriteValue(const Attribute& attribute, const luabind::object& value)
{
    const CParamValue* current = attribute.Access(); // creates the entry; raises for an index past the bound
    if (!current)
        return;
    CParamValue converted = Convert(value, current);
    if (!ParamPlaces::FitsAt(attribute.GetValuePlace()->Level(), converted))
        converted.Clear();
    if (CParamValue* target = attribute.Access())
    {
        *target = std::move(converted);
        attribute.Changed();
    }
}

luabind::object ReadValue(const Attribute& attribute, lua_State* state)
{
    return LuaValues::ToLuaValue(attribute, state);
}

/// A value taken out of its container: kinds 15 and 16 as standalone collections holding the container, since
/// there is no place left to view.
luabind::object DetachedValue(CParamValue value, lua_State* state)
{
    if (ParamValueArray* array = value.TryGet<ParamValueArray>())
        return luabind::object(state, StandaloneIndexedAttributeCollection(std::move(*array)));
    if (ParamMap* map = value.TryGet<ParamMap>())
        return luabind::object(state, StandaloneNamedAttributeCollection(std::move(*map)));
    return LuaValues::CopyToLua(value, state);
}

/// The script's number of an attribute's or a collection's flavour.
template <class T> int ClassTypeOf(const T& object)
{
    return static_cast<int>(object.GetClassType());
}
bool Available(const Attribute& attribute)
{
    return attribute.IsAvailable();
}
int TypeOf(const Attribute& attribute)
{
    return attribute.GetType();
}
const char* TypeName(const Attribute& attribute)
{
    return KindName(attribute.GetType());
}
Name NameOf(const NamedAttribute& attribute)
{
    return attribute.GetName();
}
uint32_t IndexOf(const IndexedAttribute& attribute)
{
    return attribute.GetIndex();
}

// ---------------------------------------------------------------------------------------------------------------
// Members both flavours of collections have.

template <class C> uint32_t Length(const C& collection)
{
    return collection.GetLength();
}
template <class C> bool Empty(const C& collection)
{
    return collection.IsEmpty();
}
template <class C> auto Walk(const C& collection)
{
    return collection.Begin();
}

/// The class with the members both flavours share; `view` gives the container object ("map" or "array").
template <class C, class Key, class View>
luabind::class_<C, luabind::bases<Collection>> CollectionClass(
    const char* name, const char* viewName, View (*view)(const C&), void (*set)(const C&, Key, const luabind::object&),
    void (*setAuto)(const C&, const luabind::object&, const luabind::object&))
{
    luabind::class_<C, luabind::bases<Collection>> collectionClass(name);
    collectionClass.def(luabind::constructor<const View&>())
        .def(luabind::constructor<const C&>())
        .def("Get", &C::Get)
        .def("Access", &C::Access)
        .def("Has", &C::Has)
        .def("Erase", &C::Erase)
        .def("Set", set)
        .def("SetAuto", setAuto)
        .def("Enumerate", &Walk<C>)
        .def("__len", &Length<C>)
        .property("items", &Walk<C>)
        .property(viewName, view)
        .property("container", view)
        .property("length", &Length<C>)
        .property("empty", &Empty<C>);
    return collectionClass;
}

// ---------------------------------------------------------------------------------------------------------------
// Named collections.

LuaParamValueMap MapOf(const NamedAttributeCollection& collection)
{
    return collection.GetMap();
}

void SetNamed(const NamedAttributeCollection& collection, const Name& name, const luabind::object& value)
{
    WriteValue(collection.Get(name), value);
}

/// The key turned into a name through tostring; nothing happens when that fails or gives the empty text.
void SetNamedAuto(const NamedAttributeCollection& collection, const luabind::object& key, const luabind::object& value)
{
    std::string text;
    if (!LuaValues::KeyToText(key, text))
        return;
    const Name name(text.data(), text.size());
    if (!name.Empty())
        SetNamed(collection, name, value);
}

// ---------------------------------------------------------------------------------------------------------------
// Indexed collections.

LuaParamValueArray ArrayOf(const IndexedAttributeCollection& collection)
{
    return collection.GetArray();
}

void SetIndexed(const IndexedAttributeCollection& collection, uint32_t index, const luabind::object& value)
{
    WriteValue(collection.Get(index), value);
}

/// Only numbers are indices: rounded half to even; negative ones and NaN do nothing.
void SetIndexedAuto(const IndexedAttributeCollection& collection, const luabind::object& index,
                    const luabind::object& value)
{
    if (luabind::type(index) != LUA_TNUMBER)
        return;
    const double rounded = std::nearbyint(luabind::object_cast<double>(index));
    if (!(rounded >= 0))
        return;
    if (rounded >= kMaxScriptArraySize)
        RaiseIndexPastBound(LuaValues::NumberText(rounded).c_str());
    SetIndexed(collection, static_cast<uint32_t>(rounded), value);
}

/// Checks that the array may grow by one element.
void CheckRoomToGrow(const IndexedAttributeCollection& collection)
{
    CheckGrowthIndex(collection.GetLength());
}

/// Puts the converted value in front of element 0 or after the last element and gives its attribute. The first
/// element of an empty array reserves room for a few more.
IndexedAttribute Insert(const IndexedAttributeCollection& collection, const luabind::object& value, bool front)
{
    CheckRoomToGrow(collection);
    CParamValue converted = Convert(value, nullptr);
    CheckRoomToGrow(collection); // the conversion may have run script code
    const ParamPlaces::ArrayPlacePtr& place = collection.GetContainer();
    if (!ParamPlaces::FitsAt(place->Level(), converted))
        converted.Clear();
    ParamValueArray* array = place->Find(ParamPlaces::Access::Write);
    if (!array)
        return collection.Get(0);
    if (array->empty())
        array->reserve(kFirstReserve);
    const auto at = front ? array->begin() : array->end();
    const auto index = static_cast<uint32_t>(array->insert(at, std::move(converted)) - array->begin());
    place->Changed();
    return collection.Get(index);
}

IndexedAttribute PushBack(const IndexedAttributeCollection& collection, const luabind::object& value)
{
    return Insert(collection, value, false);
}

IndexedAttribute PushFront(const IndexedAttributeCollection& collection, const luabind::object& value)
{
    return Insert(collection, value, true);
}

/// Takes the first (front) or last element out and gives its value; nil for an empty array.
luabind::object TakeOut(lua_State* state, const IndexedAttributeCollection& collection, bool front)
{
    const ParamPlaces::ArrayPlacePtr& place = collection.GetContainer();
    ParamValueArray* array = place->Find(ParamPlaces::Access::Write);
    if (!array || array->empty())
        return Nil(state);
    const auto taken = front ? array->begin() : array->end() - 1;
    CParamValue value = std::move(*taken);
    array->erase(taken);
    place->Changed();
    return DetachedValue(std::move(value), state);
}

luabind::object PopFront(lua_State* state, const IndexedAttributeCollection& collection)
{
    return TakeOut(state, collection, true);
}

luabind::object PopBack(lua_State* state, const IndexedAttributeCollection& collection)
{
    return TakeOut(state, collection, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Iterators: called by the generic for with its state and control values, which they ignore.

luabind::object NextNamed(lua_State* state, NamedAttributeIterator& iterator)
{
    Name name;
    if (!iterator.Next(name))
        return Nil(state);
    return luabind::object(state, NamedAttribute(iterator.GetContainer(), name));
}

luabind::object NextNamedFor(lua_State* state, NamedAttributeIterator& iterator, const luabind::object&,
                             const luabind::object&)
{
    return NextNamed(state, iterator);
}

luabind::object NextIndexed(lua_State* state, IndexedAttributeIterator& iterator)
{
    uint32_t index = 0;
    if (!iterator.Next(index))
        return Nil(state);
    return luabind::object(state, IndexedAttribute(iterator.GetContainer(), index));
}

luabind::object NextIndexedFor(lua_State* state, IndexedAttributeIterator& iterator, const luabind::object&,
                               const luabind::object&)
{
    return NextIndexed(state, iterator);
}

// ---------------------------------------------------------------------------------------------------------------
// The module Attributes.

/// The collection `Collection` gives for the argument: a new view of a Params, map or array, or the collection
/// itself. Anything else is a script error naming the function.
luabind::object CollectionFor(lua_State* state, const luabind::object& argument, const char* function)
{
    if (const LuaParams* params = ObjectPointer<LuaParams>(argument))
        return luabind::object(state, NamedAttributeCollection(params->GetPlace()));
    if (const LuaParamValueMap* map = ObjectPointer<LuaParamValueMap>(argument))
        return luabind::object(state, NamedAttributeCollection(map->GetPlace()));
    if (const LuaParamValueArray* array = ObjectPointer<LuaParamValueArray>(argument))
        return luabind::object(state, IndexedAttributeCollection(array->GetPlace()));
    if (ObjectPointer<NamedAttributeCollection>(argument) || ObjectPointer<IndexedAttributeCollection>(argument))
        return argument;
    const std::string message = std::string("Attributes.") + function +
                                " expects a Params, ParamValueMap, ParamValueArray or attribute collection";
    LuaBinding::RaiseScriptError(message.c_str());
}

luabind::object MakeCollection(lua_State* state, const luabind::object& argument)
{
    return CollectionFor(state, argument, "Collection");
}

luabind::object Enumerate(lua_State* state, const luabind::object& argument)
{
    const luabind::object collection = CollectionFor(state, argument, "Enumerate");
    if (const NamedAttributeCollection* named = ObjectPointer<NamedAttributeCollection>(collection))
        return luabind::object(state, named->Begin());
    return luabind::object(state, ObjectPointer<IndexedAttributeCollection>(collection)->Begin());
}

/// A deep copy as a Lua table; an empty table when the container is gone.
luabind::object CreateTable(lua_State* state, const luabind::object& argument)
{
    const luabind::object collection = CollectionFor(state, argument, "CreateTable");
    if (const NamedAttributeCollection* named = ObjectPointer<NamedAttributeCollection>(collection))
    {
        const ParamMap* map = named->GetContainer()->Find(ParamPlaces::Access::Read);
        return LuaValues::MapToTable(map ? *map : ParamMap(), state);
    }
    const ParamValueArray* array =
        ObjectPointer<IndexedAttributeCollection>(collection)->GetContainer()->Find(ParamPlaces::Access::Read);
    return LuaValues::ArrayToTable(array ? *array : ParamValueArray(), state);
}

/// A class type number, a table or a collection to copy; nil when nothing can be made.
luabind::object CreateCollection(lua_State* state, const luabind::object& argument)
{
    switch (luabind::type(argument))
    {
    case LUA_TNUMBER: {
        const double classType = luabind::object_cast<double>(argument);
        if (classType == static_cast<int>(AttributeClassType::Named))
            return luabind::object(state, StandaloneNamedAttributeCollection());
        if (classType == static_cast<int>(AttributeClassType::Indexed))
            return luabind::object(state, StandaloneIndexedAttributeCollection());
        return Nil(state);
    }
    case LUA_TTABLE: {
        if (LuaValues::IsEmptyTable(argument))
            return Nil(state);
        if (LuaValues::HasOnlyNumberKeys(argument))
        {
            ParamValueArray array;
            if (!LuaValues::FillArrayFromTable(array, argument))
                return Nil(state);
            return luabind::object(state, StandaloneIndexedAttributeCollection(std::move(array)));
        }
        ParamMap map;
        if (!LuaValues::FillParamsFromTable(map, argument))
            return Nil(state);
        return luabind::object(state, StandaloneNamedAttributeCollection(std::move(map)));
    }
    default:
        break;
    }
    if (const NamedAttributeCollection* named = ObjectPointer<NamedAttributeCollection>(argument))
    {
        const ParamMap* map = named->GetContainer()->Find(ParamPlaces::Access::Read);
        return luabind::object(state, StandaloneNamedAttributeCollection(map ? *map : ParamMap()));
    }
    if (const IndexedAttributeCollection* indexed = ObjectPointer<IndexedAttributeCollection>(argument))
    {
        const ParamValueArray* array = indexed->GetContainer()->Find(ParamPlaces::Access::Read);
        return luabind::object(state, StandaloneIndexedAttributeCollection(array ? *array : ParamValueArray()));
    }
    LuaBinding::RaiseScriptError(
        "Attributes.CreateCollection expects a class type, a table or an attribute collection");
}

StandaloneNamedAttributeCollection CreateNamedCollection()
{
    return StandaloneNamedAttributeCollection();
}

StandaloneIndexedAttributeCollection CreateIndexedCollection()
{
    return StandaloneIndexedAttributeCollection();
}

} // namespace

namespace ValueModules
{

void RegisterAttributesModule(lua_State* state)
{
    using luabind::value;
    luabind::module(
        state)[luabind::class_<Attribute>("Attribute")
                   .enum_("constants")[value("NAMED", static_cast<int>(AttributeClassType::Named)),
                                       value("INDEXED", static_cast<int>(AttributeClassType::Indexed))]
                   .property("class_type", &ClassTypeOf<Attribute>)
                   .property("available", &Available)
                   .property("type", &TypeOf)
                   .property("type_name", &TypeName)
                   .property("value", &ReadValue, &WriteValue),
               luabind::class_<Collection>("AttributeCollection")
                   .enum_("constants")[value("NAMED", static_cast<int>(AttributeClassType::Named)),
                                       value("INDEXED", static_cast<int>(AttributeClassType::Indexed))]
                   .property("class_type", &ClassTypeOf<Collection>),
               luabind::class_<NamedAttribute, luabind::bases<Attribute>>("NamedAttribute")
                   .def(luabind::constructor<const LuaParamValueMap&, const Name&>())
                   .def(luabind::constructor<const NamedAttribute&>())
                   .property("key", &NameOf)
                   .property("name", &NameOf)
                   .property("index", &NameOf),
               luabind::class_<IndexedAttribute, luabind::bases<Attribute>>("IndexedAttribute")
                   .def(luabind::constructor<const LuaParamValueArray&, uint32_t>())
                   .def(luabind::constructor<const IndexedAttribute&>())
                   .property("key", &IndexOf)
                   .property("name", &IndexOf)
                   .property("index", &IndexOf),
               CollectionClass("NamedAttributeCollection", "map", &MapOf, &SetNamed, &SetNamedAuto)
                   .def("Insert", &SetNamedAuto)
                   .def("Put", &SetNamedAuto),
               CollectionClass("IndexedAttributeCollection", "array", &ArrayOf, &SetIndexed, &SetIndexedAuto)
                   .def("Unshift", &PushFront)
                   .def("PushFront", &PushFront)
                   .def("Push", &PushBack)
                   .def("PushBack", &PushBack)
                   .def("Add", &PushBack)
                   .def("Shift", &PopFront)
                   .def("PopFront", &PopFront)
                   .def("Pop", &PopBack)
                   .def("PopBack", &PopBack),
               luabind::class_<StandaloneNamedAttributeCollection, luabind::bases<NamedAttributeCollection>>(
                   "StandaloneNamedAttributeCollection"),
               luabind::class_<StandaloneIndexedAttributeCollection, luabind::bases<IndexedAttributeCollection>>(
                   "StandaloneIndexedAttributeCollection")];
    // Standalone collections come from the Attributes functions only; the view constructors they inherit would
    // make view objects that claim to be standalone.
    LuaBinding::RemoveConstructors(state, typeid(StandaloneNamedAttributeCollection));
    LuaBinding::RemoveConstructors(state, typeid(StandaloneIndexedAttributeCollection));
    LuaBinding::GuardConstructors<NamedAttribute>(state);
    LuaBinding::GuardConstructors<IndexedAttribute>(state);
    LuaBinding::GuardConstructors<NamedAttributeCollection>(state);
    LuaBinding::GuardConstructors<IndexedAttributeCollection>(state);
    LuaBinding::GuardConstructors<StandaloneNamedAttributeCollection>(state);
    LuaBinding::GuardConstructors<StandaloneIndexedAttributeCollection>(state);

    luabind::module(
        state,
        "Attributes")[luabind::def("Collection", &MakeCollection), luabind::def("Enumerate", &Enumerate),
                      luabind::def("CreateTable", &CreateTable), luabind::def("CreateCollection", &CreateCollection),
                      luabind::def("CreateNamedCollection", &CreateNamedCollection),
                      luabind::def("CreateIndexedCollection", &CreateIndexedCollection),
                      // The iterator functions that Enumerate and items give.
                      luabind::class_<NamedAttributeIterator>("NamedAttributeIterator")
                          .def("__call", &NextNamed)
                          .def("__call", &NextNamedFor),
                      luabind::class_<IndexedAttributeIterator>("IndexedAttributeIterator")
                          .def("__call", &NextIndexed)
                          .def("__call", &NextIndexedFor)];
}

} // namespace ValueModules
