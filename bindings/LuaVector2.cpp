// Script classes Vector2 (Vector2<float>) and Vector2i (Vector2<int32_t>), bound by value. Index: the integer
// arithmetic of Vector2i, the member table shared by both, RegisterVector2, RegisterVector2i.
#include "bindings/IntegerWrap.h"
#include "bindings/ValueModules.h"
#include "core/Vector2.h"
#include "script/LuaBindingSupport.h"

#include <luabind/operator.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

using Vector2f = Vector2<float>;
using Vector2i = Vector2<int32_t>;

// ---------------------------------------------------------------------------------------------------------------
// Vector2i: lengths, squares and products are computed exactly in 128 bits (they reach 2^65 for distances) and
// handed to scripts as numbers; sums and products wrap around like the machine's integers; division by zero and
// the one overflowing quotient (−2^31 / −1) are script errors.

__extension__ typedef __int128 WideInt;
// The unsigned form holds sums of two squares, which are never negative and reach about 2^65.
__extension__ typedef unsigned __int128 WideUnsigned;

// Widens before multiplying: a coordinate difference can be 4294967295, and its square (about
// 1.8e19) passes the int64 maximum. A number times itself is never negative, so the cast to
// unsigned keeps its value.
WideUnsigned Square(int64_t v)
{
    const WideInt wide = v;
    return static_cast<WideUnsigned>(wide * wide);
}

/// floor(sqrt(v)), exactly.
int64_t IntegerSquareRoot(WideUnsigned v)
{
    // The long double estimate can be off by rounding for large inputs, so the loops step it down
    // until root² ≤ v and then up until (root+1)² > v. Example: v = 10 gives 3.16, so root is 3; 9
    // ≤ 10 and 16 > 10, so the result is 3. The root stays near 2^33 at most, so (root+1)² cannot
    // overflow 128 bits.
    auto root = static_cast<WideUnsigned>(std::sqrt(static_cast<long double>(v)));
    while (root > 0 && root * root > v)
        --root;
    while ((root + 1) * (root + 1) <= v)
        ++root;
    return static_cast<int64_t>(root);
}

WideUnsigned WideLengthSquared(int64_t x, int64_t y)
{
    return Square(x) + Square(y);
}

double LengthSquaredI(const Vector2i& v)
{
    // The square is exact in 128 bits, then turned into a double, which rounds values above 2^53
    // to the nearest representable number.
    return static_cast<double>(WideLengthSquared(v.x, v.y));
}

double LengthI(const Vector2i& v)
{
    // The result is the floor of the true length: (3, 4) gives 5 and (1, 1) gives 1.
    return static_cast<double>(IntegerSquareRoot(WideLengthSquared(v.x, v.y)));
}

double DistanceSquaredI(const Vector2i& v, const Vector2i& other)
{
    // Differences are taken in 64 bits because 2147483647 - (-2147483648) = 4294967295 does not
    // fit an int32.
    return static_cast<double>(WideLengthSquared(int64_t{other.x} - v.x, int64_t{other.y} - v.y));
}

double DistanceI(const Vector2i& v, const Vector2i& other)
{
    return static_cast<double>(IntegerSquareRoot(WideLengthSquared(int64_t{other.x} - v.x, int64_t{other.y} - v.y)));
}

double DotProductI(const Vector2i& v, const Vector2i& other)
{
    // Each product fits an int64 but their sum may not: (-2^31)·(-2^31) twice is 2^63, one past
    // the int64 maximum.
    const WideInt dot = WideInt{v.x} * other.x + WideInt{v.y} * other.y;
    return static_cast<double>(dot);
}

/// Both components multiplied by length / L in integer division, L the truncated length; (0, 0) for a zero vector.
void NormalizeToI(Vector2i& v, int32_t length)
{
    // Example: (3, 4) with length 10 gives L = 5, factor 2 and result (6, 8). With length 1 the
    // factor is 1 / 5 = 0, so the result is (0, 0).
    const int64_t truncated = IntegerSquareRoot(WideLengthSquared(v.x, v.y));
    if (truncated == 0)
    {
        v.Set(0, 0);
        return;
    }
    // |x| <= L, so |x * (length / L)| <= |length| and the products fit.
    const int64_t factor = int64_t{length} / truncated;
    v.Set(static_cast<int32_t>(v.x * factor), static_cast<int32_t>(v.y * factor));
}

void NormalizeI(Vector2i& v)
{
    NormalizeToI(v, 1);
}

bool IsNormalizedI(const Vector2i& v)
{
    // Compares the exact squared length with 1, so only (1, 0), (-1, 0), (0, 1) and (0, -1) count
    // as normalized.
    return WideLengthSquared(v.x, v.y) == 1;
}

int32_t Quotient(int32_t a, int32_t b)
{
    // Both checks run before the division, which C++ leaves undefined in these two cases. Other
    // quotients truncate toward zero, so -7 / 2 gives -3.
    if (b == 0)
        LuaBinding::RaiseScriptError("Vector2i division by zero");
    if (a == std::numeric_limits<int32_t>::min() && b == -1)
        LuaBinding::RaiseScriptError("Vector2i division overflows: -2147483648 / -1");
    return a / b;
}

Vector2i NegateI(const Vector2i& v)
{
    // Negation, sums and products of two int32 values (at most 2^62) cannot overflow in 64 bits.
    // Each is computed there and then brought back to 32 bits by WrapToInt32.
    return Vector2i(WrapToInt32(-int64_t{v.x}), WrapToInt32(-int64_t{v.y}));
}
Vector2i AddI(const Vector2i& v, const Vector2i& o)
{
    return Vector2i(WrapToInt32(int64_t{v.x} + o.x), WrapToInt32(int64_t{v.y} + o.y));
}
Vector2i SubI(const Vector2i& v, const Vector2i& o)
{
    return Vector2i(WrapToInt32(int64_t{v.x} - o.x), WrapToInt32(int64_t{v.y} - o.y));
}
Vector2i MulI(const Vector2i& v, const Vector2i& o)
{
    return Vector2i(WrapToInt32(int64_t{v.x} * o.x), WrapToInt32(int64_t{v.y} * o.y));
}
Vector2i DivI(const Vector2i& v, const Vector2i& o)
{
    return Vector2i(Quotient(v.x, o.x), Quotient(v.y, o.y));
}
// Each number form builds Vector2i(s) and reuses the vector rule, so dividing by the number 0
// raises through Quotient as well.
Vector2i AddNumberI(const Vector2i& v, int32_t s)
{
    return AddI(v, Vector2i(s));
}
Vector2i SubNumberI(const Vector2i& v, int32_t s)
{
    return SubI(v, Vector2i(s));
}
Vector2i MulNumberI(const Vector2i& v, int32_t s)
{
    return MulI(v, Vector2i(s));
}
Vector2i DivNumberI(const Vector2i& v, int32_t s)
{
    return DivI(v, Vector2i(s));
}

// ---------------------------------------------------------------------------------------------------------------
// Vector2: the core's float rules.

float LengthF(const Vector2f& v)
{
    // Each wrapper turns a member of the core vector into a free function with the signature
    // VectorRules expects. No checks are added, so division by zero is left to the core's
    // operators.
    return v.Length();
}
float LengthSquaredF(const Vector2f& v)
{
    return v.LengthSquared();
}
float DistanceF(const Vector2f& v, const Vector2f& o)
{
    return v.Distance(o);
}
float DistanceSquaredF(const Vector2f& v, const Vector2f& o)
{
    return v.DistanceSquared(o);
}
float DotProductF(const Vector2f& v, const Vector2f& o)
{
    return v.DotProduct(o);
}
void NormalizeF(Vector2f& v)
{
    v.Normalize();
}
void NormalizeToF(Vector2f& v, float length)
{
    v.Normalize(length);
}
bool IsNormalizedF(const Vector2f& v)
{
    return v.IsNormalized();
}
Vector2f NegateF(const Vector2f& v)
{
    return -v;
}
Vector2f AddF(const Vector2f& v, const Vector2f& o)
{
    return v + o;
}
Vector2f SubF(const Vector2f& v, const Vector2f& o)
{
    return v - o;
}
Vector2f MulF(const Vector2f& v, const Vector2f& o)
{
    return v * o;
}
Vector2f DivF(const Vector2f& v, const Vector2f& o)
{
    return v / o;
}
Vector2f AddNumberF(const Vector2f& v, float s)
{
    return v + s;
}
Vector2f SubNumberF(const Vector2f& v, float s)
{
    return v - s;
}
Vector2f MulNumberF(const Vector2f& v, float s)
{
    return v * s;
}
Vector2f DivNumberF(const Vector2f& v, float s)
{
    return v / s;
}

// ---------------------------------------------------------------------------------------------------------------
// The member table.

/// The members whose rules differ between the two classes.
template <class T, class Scalar> struct VectorRules
{
    // Scalar is the result type of the measuring members: float for Vector2, and double for
    // Vector2i, whose exact 128-bit results need more range than an int32.
    Scalar (*length)(const Vector2<T>&);
    Scalar (*lengthSquared)(const Vector2<T>&);
    Scalar (*distance)(const Vector2<T>&, const Vector2<T>&);
    Scalar (*distanceSquared)(const Vector2<T>&, const Vector2<T>&);
    Scalar (*dotProduct)(const Vector2<T>&, const Vector2<T>&);
    void (*normalize)(Vector2<T>&);
    // Takes T, so Vector2i scripts give an integer target length.
    void (*normalizeTo)(Vector2<T>&, T);
    bool (*isNormalized)(const Vector2<T>&);
    Vector2<T> (*negate)(const Vector2<T>&);
    Vector2<T> (*add)(const Vector2<T>&, const Vector2<T>&);
    Vector2<T> (*sub)(const Vector2<T>&, const Vector2<T>&);
    Vector2<T> (*mul)(const Vector2<T>&, const Vector2<T>&);
    Vector2<T> (*div)(const Vector2<T>&, const Vector2<T>&);
    Vector2<T> (*addNumber)(const Vector2<T>&, T);
    Vector2<T> (*subNumber)(const Vector2<T>&, T);
    Vector2<T> (*mulNumber)(const Vector2<T>&, T);
    Vector2<T> (*divNumber)(const Vector2<T>&, T);
};

// Wraps the vector's Equals so it can be bound as the __eq metamethod.
template <class T> bool Equal(const Vector2<T>& a, const Vector2<T>& b)
{
    return a.Equals(b);
}

template <class T, class Scalar>
void RegisterVectorClass(lua_State* state, const char* name, const VectorRules<T, Scalar>& rules)
{
    using V = Vector2<T>;
    // Members registered more than once under one name (Set, Normalize, __add and others) form
    // luabind overload sets, chosen at call time by argument types. So v + w reaches add and v + 2
    // reaches addNumber. The length properties are read-only and use the same functions as the
    // methods. __tostring comes from the vector's stream output.
    luabind::module(state)[luabind::class_<V>(name)
                               .def(luabind::constructor<>())
                               .def(luabind::constructor<T>())
                               .def(luabind::constructor<T, T>())
                               .def(luabind::constructor<const V&>())
                               .def("Set", static_cast<void (V::*)(T)>(&V::Set))
                               .def("Set", static_cast<void (V::*)(T, T)>(&V::Set))
                               .def("Set", static_cast<void (V::*)(const V&)>(&V::Set))
                               .def("SetFromAngle", &V::SetFromAngle)
                               .def("Length", rules.length)
                               .property("length", rules.length)
                               .def("LengthSquared", rules.lengthSquared)
                               .property("lengthSquared", rules.lengthSquared)
                               .def("Distance", rules.distance)
                               .def("DistanceSquared", rules.distanceSquared)
                               .def("DotProduct", rules.dotProduct)
                               .def("Normalize", rules.normalize)
                               .def("Normalize", rules.normalizeTo)
                               .def("IsNormalized", rules.isNormalized)
                               .def_readwrite("x", &V::x)
                               .def_readwrite("y", &V::y)
                               .def("__unm", rules.negate)
                               .def("__add", rules.add)
                               .def("__add", rules.addNumber)
                               .def("__sub", rules.sub)
                               .def("__sub", rules.subNumber)
                               .def("__mul", rules.mul)
                               .def("__mul", rules.mulNumber)
                               .def("__div", rules.div)
                               .def("__div", rules.divNumber)
                               .def("__eq", &Equal<T>)
                               .def(luabind::tostring(luabind::const_self))];
    LuaBinding::GuardConstructors<V>(state);
}

} // namespace

namespace ValueModules
{

void RegisterVector2(lua_State* state)
{
    // The initialization is positional, so each pointer must stay in the field order of
    // VectorRules. Entries with the same signature, such as LengthF and LengthSquaredF, would
    // still compile if swapped.
    const VectorRules<float, float> rules = {&LengthF,     &LengthSquaredF, &DistanceF,    &DistanceSquaredF,
                                             &DotProductF, &NormalizeF,     &NormalizeToF, &IsNormalizedF,
                                             &NegateF,     &AddF,           &SubF,         &MulF,
                                             &DivF,        &AddNumberF,     &SubNumberF,   &MulNumberF,
                                             &DivNumberF};
    RegisterVectorClass(state, "Vector2", rules);
}

void RegisterVector2i(lua_State* state)
{
    // Scalar is double here, so the 128-bit results of the integer rules reach scripts as numbers.
    const VectorRules<int32_t, double> rules = {&LengthI,     &LengthSquaredI, &DistanceI,    &DistanceSquaredI,
                                                &DotProductI, &NormalizeI,     &NormalizeToI, &IsNormalizedI,
                                                &NegateI,     &AddI,           &SubI,         &MulI,
                                                &DivI,        &AddNumberI,     &SubNumberI,   &MulNumberI,
                                                &DivNumberI};
    RegisterVectorClass(state, "Vector2i", rules);
}

} // namespace ValueModules
