// Script classes Box2 (Box2<float>) and Box2i (Box2<int32_t>), bound by value; the integer class truncates every
// halving (the core's Box2<int32_t>). Index: the read-only properties, the member table, RegisterBox2,
// RegisterBox2i.
#include "bindings/IntegerWrap.h"
#include "bindings/ValueModules.h"
#include "core/Box2.h"
#include "script/LuaBindingSupport.h"

#include <luabind/operator.hpp>

#include <cstdint>
#include <type_traits>

namespace
{

// Properties hand out copies: a reference into the box would outlive a collected box.
template <class T> Vector2<T> MinCorner(const Box2<T>& box)
{
    // The vector is a separate copy, so setting box.min.x in a script changes only that copy and
    // leaves the box's corner where it was.
    return box.min;
}
template <class T> Vector2<T> MaxCorner(const Box2<T>& box)
{
    return box.max;
}
// Box2i sizes are computed wide: a box may span the whole int32 range and its area the square of that, where the
// core's int32 arithmetic would overflow. Widths, heights and areas reach scripts as numbers (areas past 2^53
// rounded); extents, which must fit a Vector2i, wrap like Vector2i arithmetic; clipping compares wide.
template <class T> auto Width(const Box2<T>& box)
{
    // Both corners are widened to int64 before subtracting. For min.x = -2147483648 and max.x =
    // 2147483647 the width is 4294967295, which is exact in a double but would overflow in int32.
    if constexpr (std::is_integral<T>::value)
        return static_cast<double>(int64_t{box.max.x} - box.min.x);
    else
        return box.GetWidth();
}
// Same as Width, on the y corners.
template <class T> auto Height(const Box2<T>& box)
{
    if constexpr (std::is_integral<T>::value)
        return static_cast<double>(int64_t{box.max.y} - box.min.y);
    else
        return box.GetHeight();
}
template <class T> auto Square(const Box2<T>& box)
{
    // For Box2i each factor is at most 4294967295 and is exact. The full-range product, about
    // 1.8447e19, lies past 2^53 and comes back rounded.
    if constexpr (std::is_integral<T>::value)
        return Width(box) * Height(box); // exact factors, the product rounded once
    else
        return box.GetArea();
}
template <class T> Vector2<T> Extents(const Box2<T>& box)
{
    // The difference is computed exactly in int64 and only then narrowed. A side longer than int32
    // can hold comes back wrapped, so scripts needing the true length should read width and
    // height.
    if constexpr (std::is_integral<T>::value)
        return Vector2<T>(WrapToInt32(int64_t{box.max.x} - box.min.x), WrapToInt32(int64_t{box.max.y} - box.min.y));
    else
        return box.GetExtents();
}
template <class T> Vector2<T> Center(const Box2<T>& box)
{
    // min + max can reach about ±2^32, so the sum is taken in int64. The division truncates toward
    // zero: for min.x = -3, max.x = 0 the center x is -1, not -2.
    if constexpr (std::is_integral<T>::value) // the halved sum truncates like the core's and always fits
        return Vector2<T>(static_cast<T>((int64_t{box.min.x} + box.max.x) / 2),
                          static_cast<T>((int64_t{box.min.y} + box.max.y) / 2));
    else
        return box.GetCenter();
}
/// Lowers `high` to `low` + `size` when the side is longer than `size`.
template <class T> void ClipSide(T low, T& high, T size)
{
    // Compared in int64 so a side longer than int32 is still measured correctly. For low =
    // -2000000000, high = 2000000000, size = 1000000000, the side is 4000000000, so high becomes
    // -1000000000. For a non-negative size the new high lies between low and the old high, so it
    // fits in int32.
    if constexpr (std::is_integral<T>::value)
    {
        if (int64_t{size} < int64_t{high} - low)
            high = WrapToInt32(int64_t{low} + size);
    }
    else if (size < high - low)
    {
        // A side exactly equal to size, or shorter, is left as it is.
        high = low + size;
    }
}
template <class T> void ClipHeight(Box2<T>& box, T h)
{
    // ClipWidth is bound to the core's own member, while ClipHeight and ClipExtents use this
    // helper with its wide comparison.
    ClipSide(box.min.y, box.max.y, h);
}
template <class T> void ClipExtents(Box2<T>& box, T w, T h)
{
    // The two axes are clipped independently, and each keeps its min corner fixed.
    ClipSide(box.min.x, box.max.x, w);
    ClipSide(box.min.y, box.max.y, h);
}
template <class T> bool Empty(const Box2<T>& box)
{
    // This wrapper lets the same test be read as the property `empty`, alongside the IsEmpty()
    // method.
    return box.IsEmpty();
}
template <class T> bool Equal(const Box2<T>& a, const Box2<T>& b)
{
    // Bound as __eq. Lua calls it only when both operands are userdata, so comparing a box with a
    // number or a table gives false without reaching this code.
    return a.Equals(b);
}

template <class T> void RegisterBoxClass(lua_State* state, const char* name)
{
    using B = Box2<T>;
    using V = Vector2<T>;
    // Each overload is picked by a cast to its exact member-pointer type, because &B::Set alone
    // names an overload set. luabind then chooses among the registered overloads by the script's
    // argument count and types. For Box2i the width, height and square properties yield doubles,
    // not int32 values.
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
                               .def("ClipHeight", &ClipHeight<T>)
                               .def("ClipExtents", &ClipExtents<T>)
                               .property("width", &Width<T>)
                               .property("height", &Height<T>)
                               .property("min", &MinCorner<T>)
                               .property("max", &MaxCorner<T>)
                               .property("extents", &Extents<T>)
                               .property("center", &Center<T>)
                               .property("square", &Square<T>)
                               .def("__eq", &Equal<T>)
                               .def(luabind::tostring(luabind::const_self))];
    LuaBinding::GuardConstructors<B>(state);
}

} // namespace

namespace ValueModules
{

void RegisterBox2(lua_State* state)
{
    // The float instantiation, whose sizes, center and clipping use the core's float arithmetic.
    RegisterBoxClass<float>(state, "Box2");
}

void RegisterBox2i(lua_State* state)
{
    // The int32_t instantiation, in which Width, Height, Square, Extents, Center and ClipSide take
    // their wide integer branches.
    RegisterBoxClass<int32_t>(state, "Box2i");
}

} // namespace ValueModules
