#pragma once

#include "components/ComponentTraits.h"
#include "core/ParamFwd.h"

#include <type_traits>

// The trait templates a component class T derives (see ComponentTraits.h), with the readers of the trait's
// parameter keys. A reader uses a value only when it has exactly the expected kind and skips it otherwise;
// every reader reports success.
namespace ComponentTraitReaders
{
/// "name" (name) and "guid" (GUID), each stored with its hooks when it differs.
bool ReadUniqueParams(IUniqueComponent& unique, const ParamMap& params);
/// "render-stage", "render-layer" (names), "visible" (bool), "color" (colour), "z" (float; a change within
/// 1.1920929e-7 is none), "blendmode" (string of blend words applied to the current mode), in this order.
bool ReadRenderParams(IRenderComponent& display, const ParamMap& params);
/// "transform" (the local transform), "transform-parent" (a name: the transform-trait component of that leaf
/// or complete path found from `self` in the parent domain becomes the transform parent; nothing changes when
/// none is found), "transform-autoattach" (bool).
bool ReadTransformParams(CComponent& self, ITransformComponent& transform, const ParamMap& params);
/// A transform-trait child with auto-attach and no transform parent follows `parent`'s node.
void TransformChildAttached(ITransformComponent& parent, CComponent* child);
/// A transform-trait child that follows `parent`'s node stops following it.
void TransformChildDetached(ITransformComponent& parent, CComponent* child);
} // namespace ComponentTraitReaders

template <class T> class IComponentUniqueTrait : public ComponentUniqueTraitTag, public IUniqueComponent
{
  public:
    bool ReadParams(const ParamMap& params)
    {
        return ComponentTraitReaders::ReadUniqueParams(*this, params);
    }
};

template <class T> class IComponentUpdateTrait : public ComponentUpdateTraitTag, public IUpdateComponent
{
};

template <class T> class IComponentRenderTrait : public ComponentRenderTraitTag, public IRenderComponent
{
  public:
    bool ReadParams(const ParamMap& params)
    {
        return ComponentTraitReaders::ReadRenderParams(*this, params);
    }
};

template <class T> class IComponentTransformTrait : public ComponentTransformTraitTag, public ITransformComponent
{
  public:
    bool ReadParams(const ParamMap& params)
    {
        return ComponentTraitReaders::ReadTransformParams(static_cast<T&>(*this), *this, params);
    }
    /// The transform trait's child hooks; IComponent<T> calls them from OnChildAttached and OnChildDetached.
    void OnTransformChildAttached(CComponent* child)
    {
        ComponentTraitReaders::TransformChildAttached(*this, child);
    }
    void OnTransformChildDetached(CComponent* child)
    {
        ComponentTraitReaders::TransformChildDetached(*this, child);
    }
};

template <class T> class IComponentHandleEventTrait : public ComponentHandleEventTraitTag, public IEventHandlerComponent
{
};

/// The trait mask of component class T, from the trait templates it derives.
template <class T> constexpr uint32_t ComponentTraitMask()
{
    return (std::is_base_of_v<ComponentUniqueTraitTag, T> ? ComponentTrait::kUnique : 0u) |
           (std::is_base_of_v<ComponentUpdateTraitTag, T> ? ComponentTrait::kUpdate : 0u) |
           (std::is_base_of_v<ComponentRenderTraitTag, T> ? ComponentTrait::kRender : 0u) |
           (std::is_base_of_v<ComponentTransformTraitTag, T> ? ComponentTrait::kTransform : 0u) |
           (std::is_base_of_v<ComponentHandleEventTraitTag, T> ? ComponentTrait::kHandleEvent : 0u);
}
