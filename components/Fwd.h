#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the component system and its counted pointer alias.
class ComponentIdentifier;
class ComponentTypeId;
class CComponent;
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
class OwnedComponentReference;
class QueryComponentReference;
template <class I> class QueryComponentInterfaceReference;

class IUniqueComponent;
class IUpdateComponent;
class IRenderComponent;
class ITransformComponent;
class IEventHandlerComponent;

namespace ComponentManager
{
class ContextListener;
class ContextBase;
template <int N> class Context;
} // namespace ComponentManager

using CComponentPtr = boost::intrusive_ptr<CComponent>;
