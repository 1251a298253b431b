#pragma once

#include "components/IComponent.h"
#include "components/RenderResourceLink.h"
#include "core/CParamValue.h"
#include "devices/ColorPacking.h"
#include "render/hgeAnimation.h"
#include "render/hgeSprite.h"

#include <type_traits>

// The common part of the render components ("graphics.sprite", "graphics.animation", "graphics.sprite.item"):
// update, render, handle-event, unique and transform traits (mask 0x37). The component draws the sprite or
// animation (Drawn) of a resource, looked up by name only when the name changes, at the world transform of its
// node, in its own colour, blend mode and depth. The drawn object belongs to the resource and is shared with its
// other users: each component writes its colour, blend mode and depth into it just before drawing it. The
// component never draws a released resource (see RenderResourceLink): it then draws nothing, keeps the name and
// looks nothing up until the name is set again. Main thread only.
//
// Parameters, in this order: "name", "guid"; "render-stage", "render-layer", "visible", "color", "z",
// "blendmode"; "transform", "transform-parent", "transform-autoattach"; then "defparams" (bool: when true the
// drawn object's colour, blend mode and depth replace the component's as it is acquired; default true),
// "deftransform" (bool: when true the resource's stored position becomes the local transform as it is acquired;
// default true except for the item sprite) and "resource" (a resource name: looked up when it differs from the
// stored one).
template <class T, class Drawn = hgeSprite>
class IRenderAspect : public IComponentUpdateTrait<T>,
                      public IComponentRenderTrait<T>,
                      public IComponentHandleEventTrait<T>,
                      public IComponentUniqueTrait<T>,
                      public IComponentTransformTrait<T>,
                      public IComponent<T>
{
    static_assert(std::is_same_v<Drawn, hgeSprite> || std::is_same_v<Drawn, hgeAnimation>,
                  "render components draw sprites or animations");

  public:
    // The tree operations win over the display object's operations of the same names.
    using CComponent::Attach;
    using CComponent::Detach;
    using CComponent::Reattach;

    /// Forgets the drawn object and the resource name; the resource itself is left alone.
    ~IRenderAspect() override
    {
        m_link.Clear();
        m_resource = ResourceName();
    }

    bool SetParams(const ParamMap& params) override
    {
        return ReadRenderAspectParams(params);
    }

    /// Forgets the drawn object (the resource name stays), then the common reset.
    void Reset() override
    {
        m_link.Clear();
        IComponent<T>::Reset();
    }

    /// Nothing for a sprite.
    void Update(float) override
    {
    }

    /// Draws the drawn object, when there is one, in the component's colour, blend mode and depth at the world
    /// transform of its node.
    void Render() override
    {
        Drawn* drawn = GetDrawnObject();
        if (!drawn)
            return;
        this->SyncTransform();
        drawn->SetColor(PackColor(this->GetColor()));
        drawn->SetBlendMode(this->GetBlendMode());
        drawn->SetZ(this->GetZ());
        const EX::Transform& world = this->GetWorldTransform();
        drawn->DrawTransformed(world.GetX(), world.GetY(), world.GetAngle(), world.GetScaleX(), world.GetScaleY());
    }

    /// Looks the resource up by the stored name. When that gives another object than the one drawn, it becomes the
    /// drawn object and, when not null, the defaults apply ("defparams", then "deftransform"), then OnAcquired.
    virtual void AcquireResource()
    {
        if (!m_link.Acquire(m_resource))
            return;
        Drawn* drawn = GetDrawnObject();
        if (!drawn)
            return;
        if (m_defParams)
            ApplyDefaultParams();
        if (m_defTransform)
            ApplyDefaultTransform();
        OnAcquired(*drawn);
    }

    /// The drawn object's colour (of its first vertex), blend mode and depth (of its first vertex) become the
    /// component's, without the display hooks. Nothing without a drawn object.
    virtual void ApplyDefaultParams()
    {
        const Drawn* drawn = GetDrawnObject();
        if (!drawn)
            return;
        UnpackColor(drawn->GetColor(0), this->m_color);
        this->m_blendMode = drawn->GetBlendMode();
        this->m_z = drawn->GetZ(0);
    }

    /// The local transform becomes the drawn object's stored position, scale 1 and angle 0. Nothing without a
    /// drawn object.
    virtual void ApplyDefaultTransform()
    {
        const Drawn* drawn = GetDrawnObject();
        if (!drawn)
            return;
        float x = 0.0f, y = 0.0f;
        drawn->GetPosition(x, y);
        this->SetTransform(EX::Transform(x, y));
    }

    ResourceName GetResource() const
    {
        return m_resource;
    }
    /// As the parameter "resource": stored and looked up only when it differs from the stored name.
    void SetResource(ResourceName name)
    {
        if (name == m_resource)
            return;
        m_resource = name;
        AcquireResource();
    }
    bool GetDefParams() const
    {
        return m_defParams;
    }
    /// As the parameter "defparams": stored; when true, the defaults of a drawn object apply now.
    void SetDefParams(bool on)
    {
        m_defParams = on;
        if (on)
            ApplyDefaultParams();
    }
    bool GetDefTransform() const
    {
        return m_defTransform;
    }
    /// As the parameter "deftransform": stored; when true, the stored position of a drawn object applies now.
    void SetDefTransform(bool on)
    {
        m_defTransform = on;
        if (on)
            ApplyDefaultTransform();
    }

    /// The object drawn, owned by its resource; null when there is none or its resource released it meanwhile
    /// (the component then forgets it for good). Do not keep it beyond the current call.
    Drawn* GetDrawnObject() const
    {
        return static_cast<Drawn*>(m_link.Get());
    }

  protected:
    explicit IRenderAspect(bool defTransform = true) : m_defTransform(defTransform)
    {
    }

    /// After a new object (not null) was acquired and the defaults applied.
    virtual void OnAcquired(Drawn&)
    {
    }

    /// Drops the drawn object; the resource name stays.
    void ForgetDrawnObject()
    {
        m_link.Clear();
    }

    /// The trait readers, then "defparams", "deftransform" and "resource"; true.
    bool ReadRenderAspectParams(const ParamMap& params)
    {
        static const Name kDefParams("defparams");
        static const Name kDefTransform("deftransform");
        static const Name kResource("resource");
        this->ReadTraitParams(params);
        bool on = false;
        if (GetTypedParam(params, kDefParams, on))
            SetDefParams(on);
        if (GetTypedParam(params, kDefTransform, on))
            SetDefTransform(on);
        ResourceName name;
        if (GetTypedParam(params, kResource, name))
            SetResource(name);
        return true;
    }

  private:
    ResourceName m_resource;
    bool m_defParams = true;
    bool m_defTransform = true;
    // Checking the link may forget a released object, which a reader may do too.
    mutable RenderResourceLink m_link{std::is_same_v<Drawn, hgeAnimation> ? RenderResourceLink::Kind::Animation
                                                                          : RenderResourceLink::Kind::Sprite};
};
