// The component script classes: the trait interfaces, Component, the entity and active-object aspects and the
// concrete component classes, each registered on its own after its bases. Index: Component members, trait members,
// aspect members, render members, registrations.
#include "bindings/LuaParamValueMap.h"
#include "bindings/LuaParams.h"
#include "components/CActiveObjectCallbackComponent.h"
#include "components/CActiveObjectClickableComponent.h"
#include "components/CActiveObjectComponent.h"
#include "components/CActiveObjectControllerComponent.h"
#include "components/CActiveObjectCursorAttachableComponent.h"
#include "components/CActiveObjectDragableComponent.h"
#include "components/CActiveObjectPickableComponent.h"
#include "components/CAggregateHiddenObjectComponent.h"
#include "components/CAggregatePuzzlePieceComponent.h"
#include "components/CDestructorComponent.h"
#include "components/CEntityDebugViewComponent.h"
#include "components/CItemComponent.h"
#include "components/CItemEntityComponent.h"
#include "components/CObjectComponent.h"
#include "components/CRenderAnimationComponent.h"
#include "components/CRenderItemComponent.h"
#include "components/CRenderSpriteComponent.h"
#include "components/CSceneObjectProxyComponent.h"
#include "components/CZoneEntityComponent.h"
#include "components/ComponentTraits.h"
#include "components/IActiveObjectBehaviorComponent.h"
#include "components/IActiveObjectComponent.h"
#include "components/IEntityComponent.h"
#include "core/Box2.h"
#include "core/CParamValue.h"
#include "core/Guid.h"
#include "effects/CEffectComponent.h"
#include "effects/CEffectPlayerComponent.h"
#include "effects/CSoundEffectComponent.h"
#include "effects/CSpriteEffectComponent.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"
#include "game/scriptapi/ComponentBinding.h"
#include "game/scriptapi/ComponentScriptApi.h"

#include <type_traits>
#include <typeinfo>

namespace
{

using ComponentBinding::ComponentRef;
using luabind::bases;
using luabind::class_;
using LuaBinding::ObjectRef;

// ---------------------------------------------------------------------------------------------------------------
// Component. Names are copies; the parent is a counted reference.

Name BasePathOf(const CComponent& component)
{
    // Each path and type getter backs both a method and a read-only property, so `c:GetBasePath()`
    // and `c.base_path` call this same function and give the same value.
    return component.GetBasePath();
}

Name LeafPathOf(const CComponent& component)
{
    return component.GetLeafPath();
}

Name PathOf(const CComponent& component)
{
    return component.GetPath();
}

Name BaseTypeOf(const CComponent& component)
{
    return component.GetBaseType();
}

Name LeafTypeOf(const CComponent& component)
{
    return component.GetLeafType();
}

Name TypeOf(const CComponent& component)
{
    return component.GetType();
}

/// The map is copied first: the component's hooks may run scripts that change the script's map.
bool SetParamsFromParams(CComponent* component, const LuaParams& params)
{
    // A null component answers false without building a map or calling SetParams.
    if (!component)
        return false;
    ParamMap map;
    // When Find yields no map, the empty ParamMap is passed on, so SetParams still runs, with no
    // entries, instead of the call failing.
    if (const ParamMap* found = params.Find())
        map = *found;
    return component->SetParams(map);
}

// This is the second SetParams overload; luabind picks it over SetParamsFromParams by the
// argument's type, LuaParamValueMap rather than LuaParams.
bool SetParamsFromMap(CComponent* component, const LuaParamValueMap& params)
{
    if (!component)
        return false;
    ParamMap map;
    // CopyTo fills a local map, so the component is handed a copy and never the script-side value
    // map itself.
    params.CopyTo(map);
    return component->SetParams(map);
}

// These five forwarders back Component's IsUnique to IsEventHandler methods by calling the free
// trait tests of the same names, which take a pointer rather than a reference.
bool IsUniqueComponent(const CComponent* component)
{
    return IsUnique(component);
}

bool IsUpdateComponent(const CComponent* component)
{
    return IsUpdate(component);
}

bool IsRenderComponent(const CComponent* component)
{
    return IsRender(component);
}

bool IsTransformComponent(const CComponent* component)
{
    return IsTransform(component);
}

bool IsEventHandlerComponent(const CComponent* component)
{
    return IsEventHandler(component);
}

bool IsAttached(const CComponent& component)
{
    return component.IsAttached();
}

bool IsOrphan(const CComponent& component)
{
    return component.IsOrphan();
}

/// Nil detaches the component and answers false.
bool Attach(CComponent& component, CComponent* parent)
{
    // The script's parent arrives as a raw pointer and is wrapped in a CComponentPtr here; a nil
    // argument arrives as null and gives the empty pointer.
    return component.Attach(CComponentPtr(parent));
}

bool Detach(CComponent& component)
{
    return component.Detach();
}

void Reattach(CComponent& component)
{
    component.Reattach();
}

ComponentRef ParentOf(const CComponent& component)
{
    // HandOut turns a null parent into nil, so a script reading `c.parent` on a component without
    // a parent gets nil.
    return ComponentBinding::HandOut(component.GetParent());
}

// ---------------------------------------------------------------------------------------------------------------
// Trait interfaces.

Guid GuidOf(const IUniqueComponent& component)
{
    return component.GetGUID();
}

void SetGuid(IUniqueComponent& component, const Guid& guid)
{
    component.SetGUID(guid);
}

Name UniqueNameOf(const IUniqueComponent& component)
{
    return component.GetName();
}

void SetUniqueName(IUniqueComponent& component, const Name& name)
{
    component.SetName(name);
}

bool HasGuid(const IUniqueComponent& component)
{
    // Bound as the zero-argument EnsureUnique, beside EnsureGuid as the one-argument form:
    // `c:EnsureUnique()` reaches here and calls EnsureUnique with no argument, while
    // `c:EnsureUnique(true)` reaches EnsureGuid and passes the flag.
    return component.EnsureUnique();
}

bool EnsureGuid(IUniqueComponent& component, bool generate)
{
    return component.EnsureUnique(generate);
}

void ResetUnique(IUniqueComponent& component)
{
    component.ResetUnique();
}

bool IsAutoAttach(const ITransformComponent& component)
{
    return component.IsAutoAttach();
}

void SetAutoAttach(ITransformComponent& component, bool autoAttach)
{
    component.SetAutoAttach(autoAttach);
}

// ---------------------------------------------------------------------------------------------------------------
// Aspects.

Box2<float> EntityBoundsOf(const IEntityComponent& entity)
{
    // The hit body bounds are returned by value and exposed only as the read-only aabb property of
    // EntityAspect.
    return entity.GetHitBodyBounds();
}

int32_t PriorityOf(const IActiveObjectComponent& object)
{
    return object.GetPriority();
}

void SetPriority(IActiveObjectComponent& object, int32_t priority)
{
    object.SetPriority(priority);
}

bool IsOccluder(const IActiveObjectComponent& object)
{
    return object.IsOccluder();
}

void SetOccluder(IActiveObjectComponent& object, bool on)
{
    object.SetOccluder(on);
}

bool IsDynamic(const IActiveObjectComponent& object)
{
    return object.IsDynamic();
}

void SetDynamic(IActiveObjectComponent& object, bool on)
{
    object.SetDynamic(on);
}

// This getter and SetObjectEnabled form ActiveObjectAspect's read-write enabled property; they are
// distinct from the behaviour aspect's enabled pair.
bool IsObjectEnabled(const IActiveObjectComponent& object)
{
    return object.IsEnabled();
}

void SetObjectEnabled(IActiveObjectComponent& object, bool on)
{
    object.SetEnabled(on);
}

bool IsHot(const IActiveObjectComponent& object)
{
    return object.IsHot();
}

bool IsFocused(const IActiveObjectComponent& object)
{
    return object.IsFocused();
}

Name CursorOf(const IActiveObjectComponent& object)
{
    return object.GetCursor();
}

void SetCursor(IActiveObjectComponent& object, const Name& cursor)
{
    object.SetCursor(cursor);
}

bool IsBehaviorEnabled(const IActiveObjectBehaviorComponent& behavior)
{
    return behavior.IsEnabled();
}

/// The behaviour's enable or disable operation runs only when the value changes.
void SetBehaviorEnabled(IActiveObjectBehaviorComponent& behavior, bool on)
{
    behavior.SetEnabled(on);
}

// The negation backs the read-only disabled property; scripts change the state only through
// enabled.
bool IsBehaviorDisabled(const IActiveObjectBehaviorComponent& behavior)
{
    return !behavior.IsEnabled();
}

// ---------------------------------------------------------------------------------------------------------------
// Render components and cursor attachment.

template <class T> ResourceName ResourceOf(const T& component)
{
    // Each instantiation calls T's own GetResource and SetResource; only the sprite and animation
    // classes bind a resource property with these.
    return component.GetResource();
}

template <class T> void SetResource(T& component, const ResourceName& resource)
{
    component.SetResource(resource);
}

void Play(CRenderAnimationComponent& animation)
{
    animation.Play();
}

void Stop(CRenderAnimationComponent& animation)
{
    animation.Stop();
}

void Resume(CRenderAnimationComponent& animation)
{
    animation.Resume();
}

bool IsPlaying(const CRenderAnimationComponent& animation)
{
    return animation.IsPlaying();
}

int32_t FrameCountOf(const CRenderAnimationComponent& animation)
{
    return animation.GetFrameCount();
}

int32_t FrameOf(const CRenderAnimationComponent& animation)
{
    return animation.GetFrame();
}

void SetFrame(CRenderAnimationComponent& animation, int32_t frame)
{
    animation.SetFrame(frame);
}

float SpeedOf(const CRenderAnimationComponent& animation)
{
    return animation.GetSpeed();
}

void SetSpeed(CRenderAnimationComponent& animation, float speed)
{
    animation.SetSpeed(speed);
}

bool IsAutoPlay(const CRenderAnimationComponent& animation)
{
    return animation.GetAutoPlay();
}

void SetAutoPlay(CRenderAnimationComponent& animation, bool autoPlay)
{
    animation.SetAutoPlay(autoPlay);
}

void AttachToCursor(CActiveObjectCursorAttachableComponent& component)
{
    component.AttachToCursor();
}

void DetachFromCursor(CActiveObjectCursorAttachableComponent& component)
{
    component.DetachFromCursor();
}

bool IsAttachedToCursor(const CActiveObjectCursorAttachableComponent& component)
{
    return component.IsAttachedToCursor();
}

// ---------------------------------------------------------------------------------------------------------------
// Registration helpers: one registration of the global table per class. The bases are entered one by one as
// luabind's bases<> does, which takes no more than four.

template <class T, class To, class Class> void AddBase(Class& cls)
{
    using luabind::detail::registered_class;
    // add_base records To as a base, so luabind searches To's members when a member is looked up
    // on T; the cast added next lets a T object be passed where To is expected.
    cls.add_base(typeid(To));
    cls.add_cast(registered_class<T>::id, registered_class<To>::id, luabind::detail::static_cast_<T, To>::execute);
    // The reverse cast is added only when To is polymorphic, since dynamic_cast needs a
    // polymorphic source; with To = CComponent, a component known to scripts as Component can be
    // cast down to, say, CRenderSpriteComponent.
    if constexpr (std::is_polymorphic_v<To>)
        cls.add_cast(registered_class<To>::id, registered_class<T>::id, luabind::detail::dynamic_cast_<To, T>::execute);
}

// A tag type carrying the base pack; its value is never read and serves only for deducing Bases in
// RegisterClass.
template <class... Bases> struct BaseList
{
};

/// Registers T with its holder and the bases in their order; `members` adds T's own members.
template <class T, class... Bases, class Members>
void RegisterClass(lua_State* state, const char* name, BaseList<Bases...>, Members members)
{
    // Every class registered through here is held by ObjectRef<T>, which, by the binding header,
    // keeps a counted reference to the component.
    class_<T, ObjectRef<T>> cls(name);
    (AddBase<T, Bases>(cls), ...);
    // The members callback adds T's own defs and properties to the same class_ before it is handed
    // to the module.
    members(cls);
    luabind::module(state)[cls];
}

template <class T, class... Bases> void RegisterPlain(lua_State* state, const char* name, BaseList<Bases...> list)
{
    // The empty callback adds nothing, so such classes expose only what their bases bring.
    RegisterClass<T>(state, name, list, [](auto&) {});
}

using EntityBases =
    BaseList<IUniqueComponent, ITransformComponent, IEventHandlerComponent, CComponent, IEntityComponent>;
using ObjectBases = BaseList<IUniqueComponent, ITransformComponent, IEventHandlerComponent, CComponent>;
using RenderBases = BaseList<IUniqueComponent, IUpdateComponent, IRenderComponent, ITransformComponent,
                             IEventHandlerComponent, CComponent>;
using EffectBases = BaseList<IUpdateComponent, IRenderComponent, ITransformComponent, CComponent>;
using BehaviorBases = BaseList<CComponent, IActiveObjectBehaviorComponent>;

} // namespace

namespace ComponentBinding
{

// Registration follows the order named in the header, trait interfaces, Component, aspects, then
// concrete classes, so each class used as a base here is registered before any class that lists
// it.
void RegisterComponentClasses(lua_State* state)
{
    // EnsureUnique is defined twice; luabind separates the two by argument count, and guid and
    // name are read-write properties over the same getter and setter functions.
    luabind::module(state)[class_<IUniqueComponent>("UniqueComponent")
                               .def("GetGUID", &GuidOf)
                               .def("SetGUID", &SetGuid)
                               .def("GetName", &UniqueNameOf)
                               .def("SetName", &SetUniqueName)
                               .def("EnsureUnique", &HasGuid)
                               .def("EnsureUnique", &EnsureGuid)
                               .def("ResetUnique", &ResetUnique)
                               .property("guid", &GuidOf, &SetGuid)
                               .property("name", &UniqueNameOf, &SetUniqueName)];
    luabind::module(state)[class_<IUpdateComponent>("UpdateComponent")];
    // These two interfaces each take one base through luabind's own bases<>, which is within its
    // limit of four.
    luabind::module(state)[class_<IRenderComponent, bases<CDisplayObject>>("RenderComponent")];
    luabind::module(state)[class_<ITransformComponent, bases<CTransformObject>>("TransformComponent")
                               .def("IsAutoAttach", &IsAutoAttach)
                               .def("SetAutoAttach", &SetAutoAttach)
                               .property("auto_attach", &IsAutoAttach, &SetAutoAttach)];
    luabind::module(state)[class_<IEventHandlerComponent>("EventHandlerComponent")];

    // Component is the one interface here registered with a holder, ComponentRef; SetParams is
    // overloaded by argument type, and orphaned, attached and parent are read-only properties over
    // the method functions.
    luabind::module(state)[class_<CComponent, ComponentRef>("Component")
                               .def("GetBasePath", &BasePathOf)
                               .def("GetLeafPath", &LeafPathOf)
                               .def("GetPath", &PathOf)
                               .def("GetBaseType", &BaseTypeOf)
                               .def("GetLeafType", &LeafTypeOf)
                               .def("GetType", &TypeOf)
                               .def("SetParams", &SetParamsFromParams)
                               .def("SetParams", &SetParamsFromMap)
                               .def("IsUnique", &IsUniqueComponent)
                               .def("IsUpdate", &IsUpdateComponent)
                               .def("IsRender", &IsRenderComponent)
                               .def("IsTransform", &IsTransformComponent)
                               .def("IsEventHandler", &IsEventHandlerComponent)
                               .def("IsAttached", &IsAttached)
                               .def("IsOrphan", &IsOrphan)
                               .def("Attach", &Attach)
                               .def("Detach", &Detach)
                               .def("Reattach", &Reattach)
                               .def("GetParent", &ParentOf)
                               .property("base_path", &BasePathOf)
                               .property("leaf_path", &LeafPathOf)
                               .property("path", &PathOf)
                               .property("base_type", &BaseTypeOf)
                               .property("leaf_type", &LeafTypeOf)
                               .property("type", &TypeOf)
                               .property("orphaned", &IsOrphan)
                               .property("attached", &IsAttached)
                               .property("parent", &ParentOf)];

    // The aspects are registered without a holder; an aspect's members reach a script object only
    // through a concrete class that lists that aspect among its bases.
    luabind::module(state)[class_<IEntityComponent>("EntityAspect").property("aabb", &EntityBoundsOf)];
    // hot and focused are given no setter, so they are read-only; the other five properties are
    // read-write.
    luabind::module(state)[class_<IActiveObjectComponent>("ActiveObjectAspect")
                               .property("priority", &PriorityOf, &SetPriority)
                               .property("occluder", &IsOccluder, &SetOccluder)
                               .property("dynamic", &IsDynamic, &SetDynamic)
                               .property("enabled", &IsObjectEnabled, &SetObjectEnabled)
                               .property("hot", &IsHot)
                               .property("focused", &IsFocused)
                               .property("cursor", &CursorOf, &SetCursor)];
    // enabled is read-write and disabled read-only, both read from IsEnabled.
    luabind::module(state)[class_<IActiveObjectBehaviorComponent>("ActiveObjectBehaviorAspect")
                               .property("enabled", &IsBehaviorEnabled, &SetBehaviorEnabled)
                               .property("disabled", &IsBehaviorDisabled)];

    // A concrete class's BaseList decides which interface members scripts reach on it:
    // ZoneEntityComponent, through EntityBases, gets UniqueComponent's guid and name, Component's
    // paths and methods and EntityAspect's aabb.
    RegisterPlain<CZoneEntityComponent>(state, "ZoneEntityComponent", EntityBases());
    RegisterPlain<CItemEntityComponent>(state, "ItemEntityComponent", EntityBases());
    // The sprite adds only a read-write resource property to what RenderBases brings.
    RegisterClass<CRenderSpriteComponent>(state, "RenderSpriteComponent", RenderBases(), [](auto& cls) {
        cls.property("resource", &ResourceOf<CRenderSpriteComponent>, &SetResource<CRenderSpriteComponent>);
    });
    // playing and frameCount are read-only; frame, speed, resource and autoPlay are read-write,
    // and Play, Stop and Resume are plain methods.
    RegisterClass<CRenderAnimationComponent>(state, "RenderAnimationComponent", RenderBases(), [](auto& cls) {
        cls.def("Play", &Play)
            .def("Stop", &Stop)
            .def("Resume", &Resume)
            .property("playing", &IsPlaying)
            .property("frameCount", &FrameCountOf)
            .property("frame", &FrameOf, &SetFrame)
            .property("speed", &SpeedOf, &SetSpeed)
            .property("resource", &ResourceOf<CRenderAnimationComponent>, &SetResource<CRenderAnimationComponent>)
            .property("autoPlay", &IsAutoPlay, &SetAutoPlay);
    });
    RegisterPlain<CRenderItemComponent>(state, "RenderItemComponent", RenderBases());
    RegisterPlain<CObjectComponent>(state, "ObjectComponent", ObjectBases());
    // DestructorComponent lists only IUpdateComponent and CComponent, so it has no unique,
    // transform or render members.
    RegisterPlain<CDestructorComponent>(state, "DestructorComponent", BaseList<IUpdateComponent, CComponent>());
    RegisterPlain<CEntityDebugViewComponent>(state, "EntityDebugViewComponent",
                                             BaseList<IUpdateComponent, IRenderComponent, CComponent>());
    RegisterPlain<CItemComponent>(state, "ItemComponent", BaseList<IUniqueComponent, CComponent>());
    // HiddenObjectComponent lists CComponent alone and offers scripts only Component's members.
    RegisterPlain<CHiddenObjectComponent>(state, "HiddenObjectComponent", BaseList<CComponent>());
    RegisterPlain<CAggregateHiddenObjectComponent>(state, "AggregateHiddenObjectComponent", ObjectBases());
    RegisterPlain<CAggregatePuzzlePieceComponent>(state, "AggregatePuzzlePieceComponent", ObjectBases());
    RegisterPlain<CSceneObjectProxyComponent>(state, "SceneObjectProxyComponent",
                                              BaseList<IRenderComponent, CComponent>());
    RegisterPlain<CEffectComponent>(state, "EffectComponent", EffectBases());
    RegisterPlain<CSpriteEffectComponent>(state, "SpriteEffectComponent", EffectBases());
    RegisterPlain<CSoundEffectComponent>(state, "SoundEffectComponent", EffectBases());
    RegisterPlain<CEffectPlayerComponent>(state, "EffectPlayerComponent", BaseList<IUpdateComponent, CComponent>());
    RegisterPlain<CActiveObjectCallbackComponent>(state, "ActiveObjectCallbackComponent", BaseList<CComponent>());
    RegisterPlain<CActiveObjectControllerComponent>(state, "ActiveObjectControllerComponent",
                                                    BaseList<IUpdateComponent, IRenderComponent, CComponent>());
    // CComponent comes first and IActiveObjectComponent second; priority, cursor and the other
    // aspect properties reach this class through ActiveObjectAspect.
    RegisterPlain<CActiveObjectComponent>(state, "ActiveObjectComponent",
                                          BaseList<CComponent, IActiveObjectComponent>());
    // BehaviorBases gives the three behaviour classes Component's members plus
    // ActiveObjectBehaviorAspect's enabled and disabled.
    RegisterPlain<CActiveObjectClickableComponent>(state, "ActiveObjectClickableComponent", BehaviorBases());
    RegisterPlain<CActiveObjectDragableComponent>(state, "ActiveObjectDragableComponent", BehaviorBases());
    RegisterPlain<CActiveObjectPickableComponent>(state, "ActiveObjectPickableComponent", BehaviorBases());
    // The cursor attachable class adds AttachToCursor, DetachFromCursor and the read-only
    // attachedToCursor property on top of BehaviorBases.
    RegisterClass<CActiveObjectCursorAttachableComponent>(state, "ActiveObjectCursorAttachableComponent",
                                                          BehaviorBases(), [](auto& cls) {
                                                              cls.def("AttachToCursor", &AttachToCursor)
                                                                  .def("DetachFromCursor", &DetachFromCursor)
                                                                  .property("attachedToCursor", &IsAttachedToCursor);
                                                          });
}

} // namespace ComponentBinding
