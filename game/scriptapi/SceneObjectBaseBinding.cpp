// The script classes of the scene-object bases: SceneObject (name, GUID, type and flags), the renderable interface
// and RenderableSceneObject, the active interface (hit test and the clickable switches), the aggregate interface
// (its root component) and ActiveSceneObject (its bounds). Index: SceneObject, renderable, active, aggregate,
// registrations.
#include "components/CComponent.h"
#include "core/CTransformObject.h"
#include "core/Transform.h"
#include "game/scriptapi/SceneBinding.h"
#include "game/scriptapi/SceneGeometry.h"
#include "interactive/CActiveSceneObject.h"
#include "interactive/CAggregateSceneObjectBase.h"
#include "render/CHitBody.h"
#include "scene/CRenderableSceneObject.h"
#include "scene/CSceneObject.h"
#include "scene/IActiveSceneObject.h"
#include "scene/IRenderableSceneObject.h"

namespace
{

using LuaBinding::ObjectRef;

// ---------------------------------------------------------------------------------------------------------------
// SceneObject. Values are returned by copy: a reference would outlive an object the registry deletes.

Name TypeOf(const CSceneObject& object)
{
    return object.GetType();
}

Name NameOf(const CSceneObject& object)
{
    return object.GetName();
}

void Rename(CSceneObject& object, const Name& name)
{
    // Write side of the name property; the new name is forwarded to the object.
    object.SetName(name);
}

Guid GuidOf(const CSceneObject& object)
{
    return object.GetGUID();
}

void SetGuid(CSceneObject& object, const Guid& guid)
{
    // Write side of guid; the value is forwarded as given.
    object.SetGUID(guid);
}

// Read-only in scripts: registered, slave and type have getters only.
bool IsRegistered(const CSceneObject& object)
{
    return object.IsRegistered();
}

// Backs the read-only slave property.
bool IsSlave(const CSceneObject& object)
{
    return object.IsSlave();
}

bool IsEternal(const CSceneObject& object)
{
    return object.IsEternal();
}

// Write side of eternal, passed straight on.
void SetEternal(CSceneObject& object, bool on)
{
    object.SetEternal(on);
}

bool IsTemporary(const CSceneObject& object)
{
    return object.IsTemporary();
}

// Write side of temporary, passed straight on.
void SetTemporary(CSceneObject& object, bool on)
{
    object.SetTemporary(on);
}

// ---------------------------------------------------------------------------------------------------------------
// The renderable interface: both boxes as copies.

Box2<float> DimensionOf(const IRenderableSceneObject& object)
{
    // Each read returns a new box, so changing it in a script leaves the object alone.
    return object.GetDimension();
}

Box2<float> BoxOf(IRenderableSceneObject& object)
{
    // The bounds as a copy, like dimension.
    return object.GetBounds();
}

// ---------------------------------------------------------------------------------------------------------------
// The active interface.

/// False for nil, a disabled object and one without a hit body; otherwise the body's test of the world point.
bool HitTest(IActiveSceneObject* object, const Vector2<float>& point)
{
    // The enabled check comes first: a disabled object never hits, even where its body would
    // contain the point.
    if (!object || !object->IsEnabled())
        return false;
    CHitBody* body = object->GetHitBody();
    // Without a hit body nothing can be hit, so the test is false.
    return body && body->TestPoint(point);
}

bool HitTestXY(IActiveSceneObject* object, float x, float y)
{
    // The two-number HitTest(x, y) builds the point and goes through the same checks.
    return HitTest(object, Vector2<float>(x, y));
}

bool IsEnabled(const IActiveSceneObject& object)
{
    return object.IsEnabled();
}

// Both the enabled and active properties use this pair, so they read and write one state.
void SetEnabled(IActiveSceneObject& object, bool on)
{
    object.SetEnabled(on);
}

bool IsDebug(const IActiveSceneObject& object)
{
    return object.IsDebug();
}

void SetDebug(IActiveSceneObject& object, bool on)
{
    object.SetDebug(on);
}

bool IsOccluder(const IActiveSceneObject& object)
{
    return object.IsOccluder();
}

void SetOccluder(IActiveSceneObject& object, bool on)
{
    object.SetOccluder(on);
}

int32_t PriorityOf(const IActiveSceneObject& object)
{
    return object.GetPriority();
}

// The priority is forwarded as given, without a range check here.
void SetPriority(IActiveSceneObject& object, int32_t priority)
{
    object.SetPriority(priority);
}

Name CursorOf(const IActiveSceneObject& object)
{
    return object.GetCursor();
}

// The cursor name is forwarded as given.
void SetCursor(IActiveSceneObject& object, const Name& cursor)
{
    object.SetCursor(cursor);
}

bool IsAutoHint(const IActiveSceneObject& object)
{
    return object.IsAutoHint();
}

void SetAutoHint(IActiveSceneObject& object, bool on)
{
    object.SetAutoHint(on);
}

// ---------------------------------------------------------------------------------------------------------------
// The aggregate interface and ActiveSceneObject.

/// A counted reference to the root component (nil without one); the component script module binds its class.
ObjectRef<CComponent> RootComponentOf(const CAggregateSceneObjectBase& object)
{
    // get() takes the raw pointer out of the component pointer, and Borrow wraps it for scripts.
    return LuaBinding::Borrow(object.GetComponent().get());
}

/// The hit body's world bounds; without a body, a box of no size at the object's world position.
Box2<float> BoundsOf(CActiveSceneObject& object)
{
    // The body's bounds are already in world space, so they are returned as they are.
    if (CHitBody* body = object.GetHitBody())
        return body->GetBounds();
    // Brings the world transform up to date first, so the placement read next is current.
    object.SyncTransform();
    // A box of no size stays the same when turned about its centre, so only the move counts: at
    // world position (40, 25) both corners end at (40, 25).
    Box2<float> box;
    TransformBoxByPlacement(box, object.GetWorldTransform());
    return box;
}

} // namespace

namespace SceneBinding
{

void RegisterSceneObjectClass(lua_State* state)
{
    // The SceneObjectRef holder checks the object on each use, and bases<CTransformObject> gives
    // scripts the transform members as well.
    luabind::module(
        state)[luabind::class_<CSceneObject, SceneObjectRef, luabind::bases<CTransformObject>>("SceneObject")
                   .def("GetType", &TypeOf)
                   .def("GetName", &NameOf)
                   .def("GetName", &Rename)
                   .def("GetGUID", &GuidOf)
                   .def("GetGUID", &SetGuid)
                   .def("IsRegistered", &IsRegistered)
                   .property("type", &TypeOf)
                   .property("name", &NameOf, &Rename)
                   .property("guid", &GuidOf, &SetGuid)
                   .property("slave", &IsSlave)
                   .property("registered", &IsRegistered)
                   .property("eternal", &IsEternal, &SetEternal)
                   .property("temporary", &IsTemporary, &SetTemporary)];
}

void RegisterRenderableInterfaceClass(lua_State* state)
{
    // Both properties are read-only and yield copies, so a script cannot resize the object through
    // them.
    luabind::module(
        state)[luabind::class_<IRenderableSceneObject, luabind::bases<CDisplayObject>>("RenderableSceneObjectInterface")
                   .property("dimension", &DimensionOf)
                   .property("box", &BoxOf)];
}

void RegisterRenderableSceneObjectClass(lua_State* state)
{
    // It adds no members of its own and only joins the two bases, so their registrations must run
    // before it.
    luabind::module(
        state)[luabind::class_<CRenderableSceneObject, ObjectRef<CRenderableSceneObject>,
                               luabind::bases<CSceneObject, IRenderableSceneObject>>("RenderableSceneObject")];
}

void RegisterActiveInterfaceClass(lua_State* state)
{
    // HitTest takes either a point or x and y; enabled and active are two names for one switch.
    luabind::module(state)[luabind::class_<IActiveSceneObject>("ActiveSceneObjectInterface")
                               .def("HitTest", &HitTest)
                               .def("HitTest", &HitTestXY)
                               .property("enabled", &IsEnabled, &SetEnabled)
                               .property("active", &IsEnabled, &SetEnabled)
                               .property("debug", &IsDebug, &SetDebug)
                               .property("occluder", &IsOccluder, &SetOccluder)
                               .property("priority", &PriorityOf, &SetPriority)
                               .property("cursor", &CursorOf, &SetCursor)
                               .property("autoHint", &IsAutoHint, &SetAutoHint)];
}

void RegisterAggregateInterfaceClass(lua_State* state)
{
    // Read-only: scripts can reach the root component but not replace it.
    luabind::module(state)[luabind::class_<CAggregateSceneObjectBase>("AggregateSceneObjectInterface")
                               .property("component", &RootComponentOf)];
}

void RegisterActiveSceneObjectClass(lua_State* state)
{
    // aabb is read-only, and each read computes the bounds afresh through BoundsOf.
    luabind::module(state)[luabind::class_<CActiveSceneObject, ObjectRef<CActiveSceneObject>,
                                           luabind::bases<CSceneObject, IActiveSceneObject>>("ActiveSceneObject")
                               .property("aabb", &BoundsOf)];
}

} // namespace SceneBinding
