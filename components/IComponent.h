#pragma once

#include "components/CComponent.h"
#include "components/ComponentTraitTemplates.h"
#include "components/ComponentTypeId.h"

// The base of a concrete component class T. T names its type with a static function
//     static const ComponentTypeId& StaticType();
// and derives the trait templates of its traits (for example IComponentUniqueTrait<T>), usually through its
// family's aspect template, before IComponent<T>. IComponent<T> fixes the trait mask from those templates and
// supplies the common operations: the type from StaticType, the common reset, the transform trait's child
// hooks, and ReadTraitParams, which runs the trait readers in the order unique, render, transform.
//
// A class derived from another concrete component keeps that class's traits and mask; it gives its own
// StaticType and overrides GetStaticType to return it.
template <class T> class IComponent : public CComponent
{
  public:
    static constexpr uint32_t Traits()
    {
        return ComponentTraitMask<T>();
    }

    const ComponentTypeId& GetStaticType() const override
    {
        return T::StaticType();
    }

    /// The type of GetStaticType into the identifier, then OnTypeChanged.
    void InitType() override
    {
        SetType(GetStaticType());
    }

    /// Empty type and path names, and for unique-trait types empty name and GUID; no hook runs.
    void Reset() override
    {
        ResetType();
        ResetPath();
        if constexpr ((Traits() & ComponentTrait::kUnique) != 0)
            static_cast<IComponentUniqueTrait<T>&>(Self()).ResetUnique();
    }

    /// The trait readers and nothing else; true.
    bool SetParams(const ParamMap& params) override
    {
        return ReadTraitParams(params);
    }

    void OnChildAttached(CComponent* child) override
    {
        if constexpr ((Traits() & ComponentTrait::kTransform) != 0)
            static_cast<IComponentTransformTrait<T>&>(Self()).OnTransformChildAttached(child);
    }
    void OnChildDetached(CComponent* child) override
    {
        if constexpr ((Traits() & ComponentTrait::kTransform) != 0)
            static_cast<IComponentTransformTrait<T>&>(Self()).OnTransformChildDetached(child);
    }

  protected:
    IComponent() : CComponent(ComponentTraitMask<T>())
    {
    }

    /// The readers of T's traits, unique, then render, then transform; true. A class's SetParams runs this
    /// before its own keys.
    bool ReadTraitParams(const ParamMap& params)
    {
        if constexpr ((Traits() & ComponentTrait::kUnique) != 0)
            static_cast<IComponentUniqueTrait<T>&>(Self()).ReadParams(params);
        if constexpr ((Traits() & ComponentTrait::kRender) != 0)
            static_cast<IComponentRenderTrait<T>&>(Self()).ReadParams(params);
        if constexpr ((Traits() & ComponentTrait::kTransform) != 0)
            static_cast<IComponentTransformTrait<T>&>(Self()).ReadParams(params);
        return true;
    }

    T& Self()
    {
        return static_cast<T&>(*this);
    }
    const T& Self() const
    {
        return static_cast<const T&>(*this);
    }
};
