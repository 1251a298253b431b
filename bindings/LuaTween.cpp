// Script classes Tween (the transition and equation constants), TweenProperty (a counted animated number shared with
// the parameter sets that drive it), TweenerParam and Tweener (script-owned values over the engine's tweening).
// Index: constants, property members, RegisterTweenBinding.
#include "bindings/ValueModules.h"
#include "scene/Easing.h"
#include "scene/Tweener.h"
#include "scene/TweenerParam.h"
#include "script/LuaBindingSupport.h"

#include <locale>
#include <sstream>
#include <string>

namespace LuaTween
{

/// Carries the constants of the script class Tween; it has no objects.
struct Dummy
{
};

} // namespace LuaTween

namespace
{

using tween::TweenProperty;
using PropertyRef = LuaBinding::ObjectRef<TweenProperty>;

bool IsCompleted(const TweenProperty& property)
{
    return property.IsCompleted();
}

bool Equal(const TweenProperty& a, const TweenProperty& b)
{
    return a.ToNumber() == b.ToNumber();
}

bool Less(const TweenProperty& a, const TweenProperty& b)
{
    return a.ToNumber() < b.ToNumber();
}

/// The value in the default float format (six significant digits), classic locale.
std::string Text(const TweenProperty& property)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << property.ToNumber();
    return out.str();
}

/// The property runs from its value when the set is added to a tweener to `target`; the set holds a reference to
/// it. False for nil.
bool AddProperty(tween::TweenerParam& param, TweenProperty* property, float target)
{
    return param.AddProperty(tween::TweenPropertyPtr(property), target);
}

/// Advances every running tween by dt seconds.
void Update(tween::Tweener& tweener, float dt)
{
    tweener.Step(dt);
}

} // namespace

namespace ValueModules
{

void RegisterTweenBinding(lua_State* state)
{
    using luabind::value;
    using tween::TweenerParam;
    luabind::module(
        state)[luabind::class_<LuaTween::Dummy>("Tween").enum_("constants")
                   [value("LINEAR", tween::kLinear), value("SINE", tween::kSine), value("QUINT", tween::kQuint),
                    value("QUART", tween::kQuart), value("QUAD", tween::kQuad), value("EXPO", tween::kExpo),
                    value("ELASTIC", tween::kElastic), value("CUBIC", tween::kCubic), value("CIRC", tween::kCirc),
                    value("BOUNCE", tween::kBounce), value("BACK", tween::kBack), value("EASE_IN", tween::kEaseIn),
                    value("EASE_OUT", tween::kEaseOut), value("EASE_IN_OUT", tween::kEaseInOut)],
               luabind::class_<TweenProperty, PropertyRef>("TweenProperty")
                   .def(luabind::constructor<>())
                   .def(luabind::constructor<float>())
                   .def("Set", &TweenProperty::Set)
                   .def("ToNumber", &TweenProperty::ToNumber)
                   .def("IsCompleted", &IsCompleted)
                   .property("completed", &IsCompleted)
                   .def("ResetState", &TweenProperty::ResetState)
                   .def("__eq", &Equal)
                   .def("__lt", &Less)
                   .def("__tostring", &Text),
               // Without arguments: duration 0, EXPO, EASE_OUT, no delay. A transition or an equation the tweener does
               // not know holds the targets at 0 while the tween runs.
               luabind::class_<TweenerParam>("TweenerParam")
                   .def(luabind::constructor<>())
                   .def(luabind::constructor<float>())
                   .def(luabind::constructor<float, uint16_t>())
                   .def(luabind::constructor<float, uint16_t, uint16_t>())
                   .def(luabind::constructor<float, uint16_t, uint16_t, float>())
                   .def("AddProperty", &AddProperty)
                   .def("CleanProperties", &TweenerParam::CleanProperties),
               luabind::class_<tween::Tweener>("Tweener")
                   .def(luabind::constructor<>())
                   .def("AddTween", &tween::Tweener::AddTween)
                   .def("Update", &Update)];
    LuaBinding::GuardConstructors<TweenProperty>(state);
    LuaBinding::GuardConstructors<TweenerParam>(state);
    LuaBinding::GuardConstructors<tween::Tweener>(state);
}

} // namespace ValueModules
