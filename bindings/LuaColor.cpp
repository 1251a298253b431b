// Script class Color (four floats, bound by value). Its constructors differ from the C++ ones (alpha defaults to
// 1), so they are "__init" overloads. No arithmetic clamps. Index: constructors, arithmetic, text,
// RegisterColorBinding.
#include "bindings/LuaInit.h"
#include "bindings/ValueModules.h"
#include "core/Color.h"
#include "script/LuaBindingSupport.h"

#include <locale>
#include <sstream>
#include <string>

namespace
{

// A script's Color() is opaque black. Calling obj:__init() on an existing color resets it in place
// through InitInstance.
void InitBlack(const luabind::argument& self)
{
    LuaInit::InitInstance(self, Color(0.0f, 0.0f, 0.0f, 1.0f));
}
// Color(0.5) gives (0.5, 0.5, 0.5, 1). luabind tells these overloads apart by argument count: 0 to
// 4 numbers, or one Color.
void InitGrey(const luabind::argument& self, float v)
{
    LuaInit::InitInstance(self, Color(v, v, v, 1.0f));
}
// Color(v, a) is a grey of level v with alpha a, so Color(0, 0.5) is half-transparent black.
void InitGreyAlpha(const luabind::argument& self, float v, float a)
{
    LuaInit::InitInstance(self, Color(v, v, v, a));
}
void InitRgb(const luabind::argument& self, float r, float g, float b)
{
    LuaInit::InitInstance(self, Color(r, g, b, 1.0f));
}
void InitRgba(const luabind::argument& self, float r, float g, float b, float a)
{
    LuaInit::InitInstance(self, Color(r, g, b, a));
}
void InitCopy(const luabind::argument& self, const Color& other)
{
    LuaInit::InitInstance(self, other);
}

template <class Op> Color Combine(const Color& x, const Color& y, Op op)
{
    // Alpha takes part like the other channels, so Color(1,0,0,1) + Color(0,1,0,1) gives
    // (1,1,0,2), with nothing clamped.
    return Color(op(x.r, y.r), op(x.g, y.g), op(x.b, y.b), op(x.a, y.a));
}
Color Uniform(float v)
{
    // Alpha is filled too, so a number operand scales alpha as well: Color(1,1,1,1) * 0.5 is
    // (0.5,0.5,0.5,0.5).
    return Color(v, v, v, v);
}
Color Add(const Color& x, const Color& y)
{
    return Combine(x, y, [](float a, float b) { return a + b; });
}
Color Sub(const Color& x, const Color& y)
{
    return Combine(x, y, [](float a, float b) { return a - b; });
}
Color Mul(const Color& x, const Color& y)
{
    return Combine(x, y, [](float a, float b) { return a * b; });
}
Color Div(const Color& x, const Color& y)
{
    // Plain float division per channel, so a zero channel in the divisor gives an infinite or NaN
    // channel under IEEE rules.
    return Combine(x, y, [](float a, float b) { return a / b; });
}
Color AddNumber(const Color& x, float v)
{
    return Add(x, Uniform(v));
}
Color SubNumber(const Color& x, float v)
{
    return Sub(x, Uniform(v));
}
Color MulNumber(const Color& x, float v)
{
    return Mul(x, Uniform(v));
}
Color DivNumber(const Color& x, float v)
{
    return Div(x, Uniform(v));
}
Color NumberMul(float v, const Color& x)
{
    // This form handles 2 * color, where the number is the left operand. Only __mul has it; no
    // overload of __add, __sub or __div takes a number on the left.
    return Mul(Uniform(v), x);
}
bool Equal(const Color& x, const Color& y)
{
    return x.Equals(y);
}

/// "[color:r,g,b,a]", each component in the default float format (six significant digits), classic locale.
std::string Text(const Color& color)
{
    std::ostringstream out;
    // The classic locale keeps '.' as the decimal mark whatever the global locale is. Color(1,
    // 0.5, 0, 1) prints as "[color:1,0.5,0,1]".
    out.imbue(std::locale::classic());
    out << "[color:" << color.r << ',' << color.g << ',' << color.b << ',' << color.a << ']';
    return out.str();
}

} // namespace

namespace ValueModules
{

void RegisterColorBinding(lua_State* state)
{
    // def_readwrite lets scripts store any float in r, g, b or a directly, with no clamping on the
    // way in.
    luabind::module(state)[luabind::class_<Color>("Color")
                               .def("__init", &InitBlack)
                               .def("__init", &InitGrey)
                               .def("__init", &InitGreyAlpha)
                               .def("__init", &InitRgb)
                               .def("__init", &InitRgba)
                               .def("__init", &InitCopy)
                               .def_readwrite("r", &Color::r)
                               .def_readwrite("g", &Color::g)
                               .def_readwrite("b", &Color::b)
                               .def_readwrite("a", &Color::a)
                               .def("Clamp", &Color::Clamp)
                               .def("ClampNormalize", &Color::ClampNormalize)
                               .def("MakeInverse", &Color::MakeInverse)
                               .def("MakeReciprocal", &Color::MakeReciprocal)
                               .def("__add", &Add)
                               .def("__add", &AddNumber)
                               .def("__sub", &Sub)
                               .def("__sub", &SubNumber)
                               .def("__mul", &Mul)
                               .def("__mul", &MulNumber)
                               .def("__mul", &NumberMul)
                               .def("__div", &Div)
                               .def("__div", &DivNumber)
                               .def("__eq", &Equal)
                               .def("__tostring", &Text)];
}

} // namespace ValueModules
