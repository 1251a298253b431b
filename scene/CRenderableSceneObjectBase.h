#pragma once

#include "scene/IRenderableSceneObject.h"

namespace EX
{
class Transform;
}

// The stored part of a renderable scene object: dimension and bounds (zero at construction) and the two
// resource-default flags (both true at construction). The hooks are empty here; types fill them in.
class CRenderableSceneObjectBase : public IRenderableSceneObject
{
  public:
    void Refresh() override;
    void RefreshBounds() override;
    void SetDefParams(bool on) override;
    void SetDefTransform(bool on) override;
    const Box2<float>& GetDimension() const override
    {
        return m_dimension;
    }
    const Box2<float>& GetBounds() override
    {
        return m_bounds;
    }
    bool GetDefParams() const override
    {
        return m_defParams;
    }
    bool GetDefTransform() const override
    {
        return m_defTransform;
    }
    bool Attach() override;
    bool Detach() override;
    void UpdateDimension() override
    {
    }
    void UpdateBounds() override
    {
    }
    void ApplyDefaultParams() override
    {
    }
    void ApplyDefaultTransform() override
    {
    }

    /// The bounds of a dimension placed at a world transform: turned about its centre by the world angle, moved
    /// to the world position; the world scale plays no part.
    static Box2<float> PlaceDimension(const Box2<float>& dimension, const EX::Transform& world);

  protected:
    Box2<float> m_dimension;
    Box2<float> m_bounds;
    bool m_defParams = true;
    bool m_defTransform = true;
};
