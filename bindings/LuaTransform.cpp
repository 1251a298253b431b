// Script class Transform (EX::Transform), bound by value. The methods that return the transform itself return the
// script object they were called on. Index: copies of the parts, the member table, RegisterTransform.
#include "bindings/ValueModules.h"
#include "core/Transform.h"
#include "script/LuaBindingSupport.h"

#include <luabind/operator.hpp>
#include <luabind/return_reference_to_policy.hpp>

namespace
{

using EX::Transform;
using Vector2f = Vector2<float>;

// Getters hand out copies: a reference into the transform would outlive a collected transform.
Vector2f Position(const Transform& t)
{
    // Returns a Vector2f by value, so the script gets an object of its own; changing its fields
    // leaves the transform as it was until it is written back through SetPosition or the position
    // property.
    return t.GetPosition();
}
Vector2f ScaleOf(const Transform& t)
{
    return t.GetScale();
}
// Read through the direction property, whose setter (SetDirection) hands the vector to the vector
// overload of SetRotation.
Vector2f Direction(const Transform& t)
{
    return t.GetDirection();
}
// Backs GetAngle and both the angle and radians properties, so the two properties read and write
// the same value in radians.
float Angle(const Transform& t)
{
    return t.GetAngle();
}
float Degrees(const Transform& t)
{
    return t.GetAngleDegrees();
}
// X, Y, ScaleX and ScaleY back properties registered without a setter; scripts change those parts
// through SetPosition or SetScale.
float X(const Transform& t)
{
    return t.GetX();
}
float Y(const Transform& t)
{
    return t.GetY();
}
float ScaleX(const Transform& t)
{
    return t.GetScaleX();
}
float ScaleY(const Transform& t)
{
    return t.GetScaleY();
}

// Transform::SetPosition is overloaded (see the cast in RegisterTransform), so the property needs
// a function naming one overload without a cast; this one picks the Vector2f form.
void SetPosition(Transform& t, const Vector2f& p)
{
    t.SetPosition(p);
}
void SetScaleVector(Transform& t, const Vector2f& s)
{
    t.SetScale(s);
}
// Names the vector overload of SetRotation so that it can serve as the direction property setter
// and as one of the SetRotation overloads.
void SetDirection(Transform& t, const Vector2f& d)
{
    t.SetRotation(d);
}
// Setter of both angle and radians; takes radians, unlike SetDegrees below.
void SetRadians(Transform& t, float radians)
{
    t.SetRotation(radians);
}
void SetDegrees(Transform& t, float degrees)
{
    t.SetRotationDegrees(degrees);
}

// The operator wrappers take const references and return a new Transform, so `t * 2` yields a new
// script object and leaves t unchanged; the number must be on the right, since the second
// parameter is a float.
Transform Multiply(const Transform& t, float k)
{
    return t * k;
}
Transform Divide(const Transform& t, float k)
{
    return t / k;
}
Transform Add(const Transform& a, const Transform& b)
{
    return a + b;
}
Transform Subtract(const Transform& a, const Transform& b)
{
    return a - b;
}
// __eq goes through Transform::Equals rather than operator==, so script equality follows whatever
// comparison Equals makes.
bool Equal(const Transform& a, const Transform& b)
{
    return a.Equals(b);
}

using Self = Transform& (Transform::*)();
using SelfNumber = Transform& (Transform::*)(float);
using SelfPair = Transform& (Transform::*)(float, float);
using SelfVector = Transform& (Transform::*)(const Vector2f&);

} // namespace

namespace ValueModules
{

// Registers the class in `state`, then guards its constructors.
void RegisterTransform(lua_State* state)
{
    // _1 is the object the method was called on, so chains such as t:Offset(1, 2):Scale(2) keep
    // acting on the same script object instead of on a returned copy.
    const auto itself = luabind::return_reference_to(_1);
    // Several defs share a name (SetScale, Offset, Scale...); luabind chooses among them per call
    // by the script arguments, e.g. SetScale(2) takes the float form, SetScale(2, 3) the pair and
    // SetScale(v) the vector. The static_casts select one member overload each.
    luabind::module(
        state)[luabind::class_<Transform>("Transform")
                   .def(luabind::constructor<>())
                   .def(luabind::constructor<float, float>())
                   .def(luabind::constructor<const Vector2f&>())
                   .def("GetPosition", &Position)
                   .def("GetScale", &ScaleOf)
                   .def("GetDirection", &Direction)
                   .def("GetX", &X)
                   .def("GetY", &Y)
                   .def("GetScaleX", &ScaleX)
                   .def("GetScaleY", &ScaleY)
                   .def("GetAngle", &Angle)
                   .def("GetAngleDegrees", &Degrees)
                   .def("SetIdentity", &Transform::SetIdentity)
                   .def("SetPosition", static_cast<void (Transform::*)(float, float)>(&Transform::SetPosition))
                   .def("SetPosition", &SetPosition)
                   .def("SetScale", static_cast<void (Transform::*)(float, float)>(&Transform::SetScale))
                   .def("SetScale", static_cast<void (Transform::*)(float)>(&Transform::SetScale))
                   .def("SetScale", &SetScaleVector)
                   .def("SetRotation", static_cast<void (Transform::*)(float, float)>(&Transform::SetRotation))
                   .def("SetRotation", &SetDirection)
                   .def("SetRotation", static_cast<void (Transform::*)(float)>(&Transform::SetRotation))
                   .def("SetRotationDegrees", &Transform::SetRotationDegrees)
                   .def("Reset", static_cast<Self>(&Transform::Reset), itself)
                   .def("Reset", static_cast<Transform& (Transform::*)(const Transform&)>(&Transform::Reset), itself)
                   .def("Invert", &Transform::Invert, itself)
                   .def("Adjust", &Transform::Adjust, itself)
                   .def("Apply", &Transform::Apply, itself)
                   .def("ApplyInverse", &Transform::ApplyInverse, itself)
                   .def("Offset", static_cast<SelfNumber>(&Transform::Offset), itself)
                   .def("Offset", static_cast<SelfPair>(&Transform::Offset), itself)
                   .def("Offset", static_cast<SelfVector>(&Transform::Offset), itself)
                   .def("OffsetInverse", static_cast<SelfNumber>(&Transform::OffsetInverse), itself)
                   .def("OffsetInverse", static_cast<SelfPair>(&Transform::OffsetInverse), itself)
                   .def("OffsetInverse", static_cast<SelfVector>(&Transform::OffsetInverse), itself)
                   .def("Scale", static_cast<SelfNumber>(&Transform::Scale), itself)
                   .def("Scale", static_cast<SelfPair>(&Transform::Scale), itself)
                   .def("Scale", static_cast<SelfVector>(&Transform::Scale), itself)
                   .def("ScaleInverse", static_cast<SelfNumber>(&Transform::ScaleInverse), itself)
                   .def("ScaleInverse", static_cast<SelfPair>(&Transform::ScaleInverse), itself)
                   .def("ScaleInverse", static_cast<SelfVector>(&Transform::ScaleInverse), itself)
                   .def("Rotate", &Transform::Rotate, itself)
                   .def("RotateInverse", &Transform::RotateInverse, itself)
                   .def("RotateDegrees", &Transform::RotateDegrees, itself)
                   .def("RotateDegreesInverse", &Transform::RotateDegreesInverse, itself)
                   .property("position", &Position, &SetPosition)
                   .property("scale", &ScaleOf, &SetScaleVector)
                   .property("direction", &Direction, &SetDirection)
                   .property("x", &X)
                   .property("y", &Y)
                   .property("scalex", &ScaleX)
                   .property("scaley", &ScaleY)
                   .property("angle", &Angle, &SetRadians)
                   .property("radians", &Angle, &SetRadians)
                   .property("degrees", &Degrees, &SetDegrees)
                   .def("__mul", &Multiply)
                   .def("__div", &Divide)
                   .def("__add", &Add)
                   .def("__sub", &Subtract)
                   .def("__eq", &Equal)
                   .def(luabind::tostring(luabind::const_self))];
    // Runs after the module block, so the Transform class is already registered in `state` when it
    // is called.
    LuaBinding::GuardConstructors<Transform>(state);
}

} // namespace ValueModules
