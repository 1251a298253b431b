#pragma once

#include "core/Box2.h"
#include "render/CDisplayObject.h"

// A scene object seen as a display object: its extent around its own origin (dimension), that extent placed in the
// world (bounds), and whether it takes its display parameters and its position from its resource.
class IRenderableSceneObject : public CDisplayObject
{
  public:
    /// UpdateDimension, then RefreshBounds; types call it after their content or resource changed.
    virtual void Refresh() = 0;
    virtual void RefreshBounds() = 0;
    /// Stores a changed flag; when it became true, takes blend mode, colour and depth from the resource again.
    virtual void SetDefParams(bool on) = 0;
    /// Stores a changed flag; when it became true, takes the position from the resource again.
    virtual void SetDefTransform(bool on) = 0;
    virtual const Box2<float>& GetDimension() const = 0;
    /// The bounds box in world coordinates, brought up to date with the transform first.
    virtual const Box2<float>& GetBounds() = 0;
    virtual bool GetDefParams() const = 0;
    virtual bool GetDefTransform() const = 0;
    /// Joins (leaves) the render layer the object's stage and layer names give.
    virtual bool Attach() = 0;
    virtual bool Detach() = 0;
    virtual void UpdateDimension() = 0;
    virtual void UpdateBounds() = 0;
    virtual void ApplyDefaultParams() = 0;
    virtual void ApplyDefaultTransform() = 0;
};
