/*
 * Holds a shared spline for point and direction queries and, when visualisation is on, mirrors its
 * control points as arrow primitives registered with the primitive manager. MakeArrows always
 * starts with RemoveArrows, so the list never holds arrows of an older spline. SetSpline and
 * SetVisualize are the only callers of MakeArrows, and the destructor removes whatever arrows are
 * left.
 */
#include "scene/CSplineSceneObject.h"

#include "core/Spline.h"
#include "devices/ColorPacking.h"
#include "render/hgexPrimitives.h"

namespace
{

constexpr float kArrowHeadLength = 20.0f;
constexpr float kArrowHeadAngle = 0.17453292f; // 10 degrees

} // namespace

Name CSplineSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/spline");
    return s_key;
}

CSplineSceneObject::CSplineSceneObject() : CRenderableSceneObject(TypeKey())
{
    SetZ(-1.0f);
}

CSplineSceneObject::~CSplineSceneObject()
{
    RemoveArrows();
}

void CSplineSceneObject::SetSpline(const boost::intrusive_ptr<Spline>& spline)
{
    // The same spline object passed again keeps the existing arrows, even if its points were
    // changed in place.
    if (spline == m_spline)
        return;
    m_spline = spline;
    if (m_visualize)
        MakeArrows();
}

void CSplineSceneObject::SetVisualize(bool visualize)
{
    if (visualize == m_visualize)
        return;
    m_visualize = visualize;
    if (visualize)
        MakeArrows();
    else
        RemoveArrows();
}

Vector2<float> CSplineSceneObject::Evaluate(float t) const
{
    return m_spline ? m_spline->GetPoint(t) : Vector2<float>(0.0f, 0.0f);
}

Vector2<float> CSplineSceneObject::EvaluateByLength(float length) const
{
    return m_spline ? m_spline->GetPointAtDistance(length) : Vector2<float>(0.0f, 0.0f);
}

Vector2<float> CSplineSceneObject::GetDirection(float t) const
{
    return m_spline ? m_spline->GetDirection(t) : Vector2<float>(0.0f, 0.0f);
}

void CSplineSceneObject::RemoveArrows()
{
    // A manager already gone took the arrows with it.
    if (hgexPrimitives::CPrimitiveManager* primitives = hgexPrimitives::CPrimitiveManager::InstancePointer())
        for (hgexPrimitives::CArrowPrimitive* arrow : m_arrows)
            primitives->Remove(arrow);
    // The list is emptied even when the manager is gone, so these pointers are never touched
    // again.
    m_arrows.clear();
}

void CSplineSceneObject::MakeArrows()
{
    RemoveArrows();
    if (!m_spline)
        return;
    const std::vector<Spline::ControlPoint>& points = m_spline->Points();
    const uint32_t color = PackColor(GetColor());
    hgexPrimitives::CPrimitiveManager* primitives = hgexPrimitives::CPrimitiveManager::Instance();
    // One arrow per consecutive pair of points: four control points give three arrows, and fewer
    // than two give none.
    for (size_t i = 1; i < points.size(); ++i)
    {
        auto* arrow = new hgexPrimitives::CArrowPrimitive();
        arrow->SetStart(Vector2<float>(points[i - 1].x, points[i - 1].y));
        arrow->SetEnd(Vector2<float>(points[i].x, points[i].y));
        arrow->SetHeadLength(kArrowHeadLength);
        arrow->SetHeadAngle(kArrowHeadAngle);
        arrow->SetClosed(true);
        arrow->SetColor(color);
        primitives->Add(arrow);
        m_arrows.push_back(arrow);
    }
}
