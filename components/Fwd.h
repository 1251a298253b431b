/*
 * Declares the component system's classes, templates and structs without defining them, so a
 * header can name them in pointers and references without including their headers. CComponentPtr
 * is a boost::intrusive_ptr, which keeps the count inside the object. It can be named with only
 * CComponent's declaration, but copying or destroying one needs intrusive_ptr_add_ref and
 * intrusive_ptr_release to be visible for CComponent.
 */
#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the component system and its counted pointer alias.
class ComponentIdentifier;
class ComponentTypeId;
class CComponent;
// A template's parameter list here must match its definition, or the two declarations conflict.
// IComponent takes one type; IComponentManager takes a type and a lock type.
template <class T> class IComponent;
class CComponentManager;
class CComponentManagerListener;
template <class T, class Lock> class IComponentManager;
class CGlobalComponentManager;
class CComponentFactory;
class ComponentTypeTable;
class ComponentQueryTable;
class ComponentReference;
template <class I> class ComponentInterfaceReference;
class QueryComponentReference;
template <class I> class QueryComponentInterfaceReference;

// The trait interfaces of ComponentTraits.h.
class IUniqueComponent;
class IUpdateComponent;
class IRenderComponent;
class ITransformComponent;
class IEventHandlerComponent;

class IActiveObjectComponent;
class IActiveObjectBehaviorComponent;
class IActiveObjectCallbackComponent;
class IActiveObjectCallbackComponentNotify;
class CActiveObjectComponent;
class CActiveObjectBehaviorComponent;
class CActiveObjectCallbackComponent;
class CActiveObjectCarryingBehaviorComponent;
class CActiveObjectClickableComponent;
class CActiveObjectControllerComponent;
class CActiveObjectCursorAttachableComponent;
class CActiveObjectDragableComponent;
class CActiveObjectManager;
class CActiveObjectPickableComponent;
class CActiveObjectQuery;
struct ActiveObjectEntry;

class IEntityComponent;
template <class T> class IEntityAspect;
class CZoneEntityComponent;
class CItemEntityComponent;
class IItem;
class IItemVariant;
class IItemFactory;
class IItemComponent;
class IItemComponentListener;
class CItemComponent;
class IDebugViewComponent;
class CEntityDebugViewComponent;
class IRushBlocker;

template <class T, class Drawn> class IRenderAspect;
class RenderResourceLink;
class CRenderSpriteComponent;
class CRenderAnimationComponent;
class CRenderItemComponent;
struct AggregatePart;
class IAggregateComponent;
template <class T> class IAggregateAspect;
class CAggregateHiddenObjectComponent;
class CAggregatePuzzlePieceComponent;
template <class T> class IObjectAspect;
class CObjectComponent;
class CDestructorComponent;
class CSceneObjectProxyComponent;
class CSceneObjectProxyComponentListener;

namespace ComponentManager
{
// These sit inside the ComponentManager namespace, so users write ComponentManager::Context<N>;
// Context takes an int, not a type.
class ContextListener;
class ContextBase;
template <int N> class Context;
} // namespace ComponentManager

using CComponentPtr = boost::intrusive_ptr<CComponent>;
