// Script classes Box2 (Box2<float>) and Box2i (Box2<int32_t>), bound by value; the integer class truncates every
// halving (the core's Box2<int32_t>). Index: the read-only properties, the member table, RegisterBox2,
// RegisterBox2i.
#include "core/Box2.h"
#include "script/LuaBindingSupport.h"
#include "script/bindings/LuaInit.h"
#include "script/bindings/ValueModules.h"

#include <luabind/operator.hpp>

#include <cstdint>

namespace
{

// Properties hand out copies: a reference into the box would outlive a collected box.
template <class T> Vector2<T> MinCorner(const Box2<T>& box)
{
    // Bound with getters only, so min, max and the other properties below are read-only in script;
    // a box changes only through Set and the other methods.
    return box.min;
}
template <class T> Vector2<T> MaxCorner(const Box2<T>& box)
{
    return box.max;
}
template <class T> Vector2<T> Extents(const Box2<T>& box)
{
    // Computed on each read from the box's current corners, so the value follows every later
    // change to the box.
    return box.GetExtents();
}
template <class T> Vector2<T> Center(const Box2<T>& box)
{
    return box.GetCenter();
}
template <class T> T Width(const Box2<T>& box)
{
    return box.GetWidth();
}
template <class T> T Height(const Box2<T>& box)
{
    return box.GetHeight();
}
// Backs the script property square with GetArea.
template <class T> T Square(const Box2<T>& box)
{
    return box.GetArea();
}
template <class T> bool Empty(const Box2<T>& box)
{
    return box.IsEmpty();
}
// Bound as __eq, so == between two boxes of the same class compares them with Equals rather than
// by object identity.
template <class T> bool Equal(const Box2<T>& a, const Box2<T>& b)
{
    return a.Equals(b);
}

// Registers one instantiation of Box2 under the given script name; Box2 and Box2i share this
// member list, so a method added here reaches both classes.
template <class T> void RegisterBoxClass(lua_State* state, const char* name)
{
    using B = Box2<T>;
    using V = Vector2<T>;
    // Each overload needs a static_cast because &B::Set alone names several functions. luabind
    // then picks the overload at call time from the script arguments: box:Set(1, 2, 3, 4) reaches
    // Set(T, T, T, T), and box:Set(v) with a vector reaches Set(const V&). Constructors with the
    // same argument count, such as constructor<T> and constructor<const V&>, are told apart by
    // argument type in the same way.
    luabind::module(state)[luabind::class_<B>(name)
                               .def(luabind::constructor<>())
                               .def(luabind::constructor<T>())
                               .def(luabind::constructor<T, T>())
                               .def(luabind::constructor<const V&>())
                               .def(luabind::constructor<T, T, T, T>())
                               .def(luabind::constructor<const V&, const V&>())
                               .def(luabind::constructor<const B&>())
                               .def("Reset", &B::Reset)
                               .def("Set", static_cast<void (B::*)(T)>(&B::Set))
                               .def("Set", static_cast<void (B::*)(T, T)>(&B::Set))
                               .def("Set", static_cast<void (B::*)(const V&)>(&B::Set))
                               .def("Set", static_cast<void (B::*)(T, T, T, T)>(&B::Set))
                               .def("Set", static_cast<void (B::*)(const B&)>(&B::Set))
                               .def("Set", static_cast<void (B::*)(const V&, const V&)>(&B::Set))
                               .def("SetCenter", static_cast<void (B::*)(T, T)>(&B::SetCenter))
                               .def("SetCenter", static_cast<void (B::*)(const V&)>(&B::SetCenter))
                               .def("SetExtents", static_cast<void (B::*)(T)>(&B::SetExtents))
                               .def("SetExtents", static_cast<void (B::*)(T, T)>(&B::SetExtents))
                               .def("SetExtents", static_cast<void (B::*)(const V&)>(&B::SetExtents))
                               .def("Offset", static_cast<void (B::*)(T)>(&B::Offset))
                               .def("Offset", static_cast<void (B::*)(T, T)>(&B::Offset))
                               .def("Offset", static_cast<void (B::*)(const V&)>(&B::Offset))
                               .def("OffsetInverse", static_cast<void (B::*)(T)>(&B::OffsetInverse))
                               .def("OffsetInverse", static_cast<void (B::*)(T, T)>(&B::OffsetInverse))
                               .def("OffsetInverse", static_cast<void (B::*)(const V&)>(&B::OffsetInverse))
                               .def("Expand", static_cast<void (B::*)(T)>(&B::Expand))
                               .def("Expand", static_cast<void (B::*)(T, T)>(&B::Expand))
                               .def("Expand", static_cast<void (B::*)(const V&)>(&B::Expand))
                               .def("Scale", static_cast<void (B::*)(T)>(&B::Scale))
                               .def("Scale", static_cast<void (B::*)(T, T)>(&B::Scale))
                               .def("Scale", static_cast<void (B::*)(const V&)>(&B::Scale))
                               .def("Join", static_cast<void (B::*)(T, T)>(&B::Join))
                               .def("Join", static_cast<void (B::*)(const V&)>(&B::Join))
                               .def("Join", static_cast<void (B::*)(const B&)>(&B::Join))
                               .def("Contains", static_cast<bool (B::*)(const V&) const>(&B::Contains))
                               .def("IsEmpty", &B::IsEmpty)
                               .property("empty", &Empty<T>)
                               .def("Intersect", &B::Intersect)
                               .def("MakeIntersection", &B::MakeIntersection)
                               .def("MakeUnion", &B::MakeUnion)
                               .def("Clip", &B::Clip)
                               .def("ClipWidth", &B::ClipWidth)
                               .def("ClipHeight", &B::ClipHeight)
                               .def("ClipExtents", &B::ClipExtents)
                               .property("width", &Width<T>)
                               .property("height", &Height<T>)
                               .property("min", &MinCorner<T>)
                               .property("max", &MaxCorner<T>)
                               .property("extents", &Extents<T>)
                               .property("center", &Center<T>)
                               .property("square", &Square<T>)
                               .def("__eq", &Equal<T>)
                               .def(luabind::tostring(luabind::const_self))];
    // Runs after the class is bound, because GuardConstructors looks the class up in the state's
    // registry and does nothing when it is missing. From then on, a script that calls __init by
    // hand on a number or on a box that is already built gets a script error.
    LuaInit::GuardConstructors<B>(state);
}

} // namespace

namespace ValueModules
{

// Row 6 of the script module table.
void RegisterBox2(lua_State* state)
{
    // Also the name scripts call to construct a box, e.g. Box2(0, 0, 10, 10).
    RegisterBoxClass<float>(state, "Box2");
}

// Row 7; the coordinates are 32-bit integers.
void RegisterBox2i(lua_State* state)
{
    RegisterBoxClass<int32_t>(state, "Box2i");
}

} // namespace ValueModules
