#pragma once

#include "core/StringEdict.h"
#include "core/Vector2.h"
#include "scene/CRenderableSceneObject.h"

#include <boost/intrusive_ptr.hpp>

#include <vector>

class Spline;
namespace hgexPrimitives
{
class CArrowPrimitive;
}

// Carries a 2D spline that scripts query for points and directions. It draws nothing itself; with "visualize" its
// control polygon is shown as a chain of arrows drawn by the primitive manager, in the object's colour at the time
// they were made.
class CSplineSceneObject : public CRenderableSceneObject
{
  public:
    /// "sceneobject/spline".
    static Name TypeKey();

    /// Depth -1.
    CSplineSceneObject();
    /// Takes the arrows out of the primitive manager.
    ~CSplineSceneObject() override;

    /// Shares `spline` (null clears it); with "visualize" the arrows are made anew for its control points.
    void SetSpline(const boost::intrusive_ptr<Spline>& spline);
    const boost::intrusive_ptr<Spline>& GetSpline() const
    {
        return m_spline;
    }
    /// On: arrows for the current spline's control points; off: none.
    void SetVisualize(bool visualize);
    bool GetVisualize() const
    {
        return m_visualize;
    }
    /// The arrows shown, one per pair of consecutive control points; owned by the primitive manager.
    const std::vector<hgexPrimitives::CArrowPrimitive*>& GetArrows() const
    {
        return m_arrows;
    }

    // Each answers (0, 0) without a spline.
    Vector2<float> Evaluate(float t) const;
    Vector2<float> EvaluateByLength(float length) const;
    Vector2<float> GetDirection(float t) const;

  private:
    void RemoveArrows();
    void MakeArrows();

    boost::intrusive_ptr<Spline> m_spline;
    bool m_visualize = false;
    std::vector<hgexPrimitives::CArrowPrimitive*> m_arrows; // owned by the primitive manager
};
