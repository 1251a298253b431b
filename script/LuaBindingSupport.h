#pragma once

// The binding-support module: what every binding unit needs of Lua 5.2 and Debian's luabind, and the
// workarounds they need, in one place (implemented in LuaBindingSupport.cpp):
//  - calls from C++ into Lua that cannot end the process (CallFunction, CallGlobal, CallMethod and their "For"
//    forms that convert the result), all through ContainedCall;
//  - ObjectRef, the holder every bound engine class is bound with, which turns a call through an object the
//    engine has destroyed into the script error "Attempt to use a destroyed object";
//  - RaiseScriptError, the one way a bound function reports a script error;
//  - GuardConstructors and RemoveConstructors, for the "__init" that scripts can call by hand on any value;
//  - (in OpenBindingLayer) the metamethods and operators of luabind's instances and classes, which raise script
//    errors where luabind's own let C++ exceptions through the runtime's frames;
//  - through script/LuaRuntime.h: states whose userdata suit luabind, opening luabind with the trace hook,
//    the call scopes and text-only chunk loading.
// This header pulls in luabind (about 4 s of compile time and 0.8 GB per unit): include it from binding units
// only, never from a header that engine code includes. Main thread only.

#include "core/LivenessFlag.h"
#include "core/SmartBase.h"
#include "script/LuaIntegers.h"
#include "script/LuaRuntime.h"

// After luabind.hpp (through LuaIntegers.h): this header does not include what it uses.
#include <luabind/adopt_policy.hpp>
#include <luabind/detail/instance_holder.hpp>
#include <luabind/wrapper_base.hpp>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace LuaBinding
{

constexpr const char* kDestroyedObjectMessage = "Attempt to use a destroyed object";

// ---------------------------------------------------------------------------------------------------------------
// Script errors raised by bound functions.

/// What RaiseScriptError throws; luabind's entry points turn it into a Lua error with the message as its value.
class ScriptError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// Ends the bound function that is running with a script error whose value is `message`. Only for code that
/// luabind calls (bound functions, methods, properties, converters): luabind catches it at its entry point and
/// raises the Lua error after its own frames are gone, which a longjmp out of C++ frames could not do safely.
[[noreturn]] void RaiseScriptError(const char* message);

// ---------------------------------------------------------------------------------------------------------------
// Calls from C++ into Lua.

using CallBody = std::function<luabind::object()>;
/// Sees the call's result while the call is still open; false when the result is unusable (the call then
/// counts as failed).
using ResultTaker = std::function<bool(const luabind::object& result)>;

/// Makes one call into Lua: `call` performs it and gives its result as an object, `take` (may be empty) reads
/// that result. Every error of the binding layer (a Lua error, a failed conversion, a binding exception) is
/// caught, logged as "'%s' error: %s" with `what` (the function or method name) and the message at level 4 on
/// "script", and the message is taken off the stack: the stack of `state` is as before, and false is returned.
/// Results never leave the call as objects: a reset asked for by the script runs once the outermost call has
/// returned, and an object of the old state kept past that would touch a closed state.
bool ContainedCall(lua_State* state, const char* what, const CallBody& call, const ResultTaker& take);

/// A taker that converts the result into `out`; it refuses a result of another type.
template <class R> ResultTaker ConvertInto(R& out)
{
    return [&out](const luabind::object& result) {
        boost::optional<R> value = luabind::object_cast_nothrow<R>(result);
        if (!value)
            return false;
        out = *value;
        return true;
    };
}

/// Calls a function value. The object must belong to a holder that drops it when the script system resets.
template <class... A> bool CallFunction(const char* what, const luabind::object& function, const A&... args)
{
    return ContainedCall(
        function.interpreter(), what, [&] { return luabind::call_function<luabind::object>(function, args...); },
        ResultTaker());
}

/// Calls a function value and converts its result into `out` (left as it was on failure).
template <class R, class... A>
bool CallFunctionFor(R& out, const char* what, const luabind::object& function, const A&... args)
{
    return ContainedCall(
        function.interpreter(), what, [&] { return luabind::call_function<luabind::object>(function, args...); },
        ConvertInto(out));
}

/// Calls the global function `name`.
template <class... A> bool CallGlobal(lua_State* state, const char* name, const A&... args)
{
    return ContainedCall(
        state, name, [&] { return luabind::call_function<luabind::object>(state, name, args...); }, ResultTaker());
}

template <class R, class... A> bool CallGlobalFor(R& out, lua_State* state, const char* name, const A&... args)
{
    return ContainedCall(
        state, name, [&] { return luabind::call_function<luabind::object>(state, name, args...); }, ConvertInto(out));
}

/// The state of a wrapper's script object; null when its script object is gone. The wrapper must have been made
/// by a script class's constructor (luabind links it to its script object then).
lua_State* ScriptSelfState(const luabind::wrap_base& self);

/// Calls the script method `method` of the object behind a wrapper (the virtual-override path): the script
/// object's own function or its class's, else the bound default. Bound defaults (and every bound free function
/// standing in for a member) take the object by reference: luabind passes nil to a pointer parameter as null.
template <class... A> bool CallMethod(const luabind::wrap_base& self, const char* method, const A&... args)
{
    return ContainedCall(
        ScriptSelfState(self), method, [&] { return luabind::call_member<luabind::object>(&self, method, args...); },
        ResultTaker());
}

template <class R, class... A>
bool CallMethodFor(R& out, const luabind::wrap_base& self, const char* method, const A&... args)
{
    return ContainedCall(
        ScriptSelfState(self), method, [&] { return luabind::call_member<luabind::object>(&self, method, args...); },
        ConvertInto(out));
}

// ---------------------------------------------------------------------------------------------------------------
// Holders of bound engine objects.

template <class T>
constexpr bool kIsCounted = std::is_base_of_v<SmartBase::Simple, T> || std::is_base_of_v<SmartBase::Atomic, T>;

/// The holder of every engine class bound to scripts: class_<T, ObjectRef<T>> (with bases<> and a wrapper as
/// needed). It learns of the object's destruction: a counted object (SmartBase) is kept alive by a counted
/// reference; any other object derives LivenessTracked, whose flag the destructor clears. A call through a
/// reference whose object is gone raises "Attempt to use a destroyed object" and touches nothing.
/// An object made by a script constructor belongs to its script object (deleted when that is collected) until
/// ownership is released, which the binding of an engine function that takes the object does (or luabind's
/// adopt() policy). Copies never own.
template <class T> class ObjectRef
{
    static_assert(kIsCounted<T> || std::is_base_of_v<LivenessTracked, T>,
                  "bound engine classes are reference counted or derive LivenessTracked");

  public:
    using element_type = T;

    ObjectRef() = default;
    /// Takes a new object that a script constructor made: the reference owns it.
    explicit ObjectRef(T* created) : ObjectRef(created, true)
    {
    }
    /// Refers to an object the engine owns.
    static ObjectRef Borrow(T* object)
    {
        return ObjectRef(object, false);
    }

    ObjectRef(const ObjectRef& other) : m_object(other.m_object), m_keep(other.m_keep)
    {
    }
    ObjectRef(ObjectRef&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_keep(std::move(other.m_keep)),
          m_owned(std::exchange(other.m_owned, false))
    {
    }
    /// From an lvalue: a copy that does not own; from an rvalue: takes over ownership.
    ObjectRef& operator=(ObjectRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        m_keep.swap(other.m_keep);
        std::swap(m_owned, other.m_owned);
        return *this;
    }
    ~ObjectRef()
    {
        if (m_owned && !IsDestroyed())
            delete m_object;
    }

    /// The object; null when there is none or it was destroyed.
    T* get() const
    {
        return IsDestroyed() ? nullptr : m_object;
    }
    /// True when the reference had an object that has been destroyed since.
    bool IsDestroyed() const
    {
        if constexpr (kIsCounted<T>)
            return false;
        else
            return m_keep && !m_keep->IsAlive();
    }
    bool OwnsObject() const
    {
        return m_owned;
    }
    /// The engine took the object: the script object no longer deletes it.
    void ReleaseOwnership()
    {
        m_owned = false;
    }

  private:
    ObjectRef(T* object, bool owned) : m_object(object)
    {
        if (!object)
            return;
        if constexpr (kIsCounted<T>)
        {
            m_keep = object;
            (void)owned; // the counted reference is all the ownership there is
        }
        else
        {
            m_keep = object->GetLivenessFlag();
            m_owned = owned;
        }
    }

    T* m_object = nullptr; // owned only while m_owned (flag-tracked objects)
    std::conditional_t<kIsCounted<T>, boost::intrusive_ptr<T>, LivenessFlagPtr> m_keep;
    bool m_owned = false;
};

/// Hands a script-made object to the engine once the engine has accepted it: the script object no longer deletes
/// it, and for an object of a script class the script object is kept alive for as long as the engine object lives
/// (what luabind's adopt() does, but after the engine's answer, so a refused object stays the script's).
/// `value` is the script value the object came from; `object` its engine pointer (ObjectPointer of it).
template <class T> void ReleaseToEngine(const luabind::object& value, T* object)
{
    lua_State* state = value.interpreter();
    if (!state || !object)
        return;
    value.push(state);
    if (luabind::detail::object_rep* instance = luabind::detail::get_instance(state, -1))
        instance->release();
    lua_pop(state, 1);
    luabind::detail::adjust_backref_ownership(object, boost::is_polymorphic<T>());
}

/// A reference to an engine-owned object, for bound functions that hand one to scripts (nil when null).
template <class T> ObjectRef<T> Borrow(T* object)
{
    return ObjectRef<T>::Borrow(object);
}

/// luabind finds the pointee through this.
template <class T> T* get_pointer(const ObjectRef<T>& ref)
{
    return ref.get();
}

/// The engine object behind a script value: null for nil, a value of another class and a destroyed object.
/// For C++ code outside bound functions, which must not see binding exceptions.
template <class T> T* ObjectPointer(const luabind::object& value)
{
    try
    {
        boost::optional<T*> pointer = luabind::object_cast_nothrow<T*>(value);
        return pointer ? *pointer : nullptr;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Constructors scripts can call by hand.

/// Puts a check in front of the class's luabind constructors (those bound with luabind::constructor): the value
/// they initialise must be a script object of the class (or of a script class deriving from it) not built yet. Scripts
/// can call them by hand (Vector2.__init(x, ...)), and luabind would write through a null object for a value that is no
/// script object, or build a second object over the first (leaking it, and for an object of another class leaving it
/// holding this class) for one that is. All are script errors then.
void GuardConstructors(lua_State* state, const std::type_info& type, luabind::detail::class_id id);
template <class T> void GuardConstructors(lua_State* state)
{
    GuardConstructors(state, typeid(T), luabind::detail::registered_class<T>::id);
}

/// Takes the constructors a class inherited from its bases away: calling the class then raises a script error
/// saying it has none. For classes whose objects only come from functions.
void RemoveConstructors(lua_State* state, const std::type_info& type);

} // namespace LuaBinding

namespace luabind::detail
{

// luabind's own pointer holder keeps a raw copy of the pointer once ownership was released (adopt), and never
// asks the holder again. This one asks on every use, so a destroyed object raises a script error instead.
template <class T, class Pointee> class pointer_holder<LuaBinding::ObjectRef<T>, Pointee> : public instance_holder
{
  public:
    pointer_holder(LuaBinding::ObjectRef<T> ref, class_id dynamicId, void* dynamicPointer)
        : instance_holder(false), m_ref(std::move(ref)), m_dynamicId(dynamicId), m_dynamicPointer(dynamicPointer)
    {
    }

    std::pair<void*, int> get(cast_graph const& casts, class_id target) const override
    {
        if (target == registered_class<LuaBinding::ObjectRef<T>>::id)
            return std::pair<void*, int>(&m_ref, 0);
        if (m_ref.IsDestroyed())
            LuaBinding::RaiseScriptError(LuaBinding::kDestroyedObjectMessage);
        T* object = m_ref.get();
        if (!object)
            return std::pair<void*, int>(nullptr, -1);
        return casts.cast(object, registered_class<T>::id, target, m_dynamicId, m_dynamicPointer);
    }

    void release() override
    {
        m_ref.ReleaseOwnership();
    }

  private:
    mutable LuaBinding::ObjectRef<T> m_ref;
    class_id m_dynamicId;
    void* m_dynamicPointer;
};

} // namespace luabind::detail
