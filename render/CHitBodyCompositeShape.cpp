/*
 * A composite hit shape: an owned list of sub-shapes combined by "all" or "any", kept sorted with
 * hollow shapes first and then by ascending priority. Read appends the shapes the factory builds
 * and sorts once, while AddShape sorts after each addition. TestLocalPoint asks the sub-shapes
 * through their TestPoint in list order and stops at the first one that decides, so the sort sets
 * which are asked first.
 */
#include "render/CHitBodyCompositeShape.h"

#include "core/CParamValue.h"
#include "render/CHitBodyShapeFactory.h"
#include "render/HitBodyKeys.h"

#include <algorithm>

void CHitBodyCompositeShape::Read(const ParamMap& params)
{
    CHitBodyShape::Read(params);
    Name operation;
    if (GetTypedParam(params, HitBodyKeys::Operation(), operation))
    {
        // Any other operation name keeps the current operation.
        if (operation == HitBodyKeys::All())
            m_operation = Operation::All;
        else if (operation == HitBodyKeys::Any())
            m_operation = Operation::Any;
    }
    const CParamValue* value = nullptr;
    // A missing "shapes" key, or one that is not an array, leaves the list as it is.
    if (!FindParamValue(params, HitBodyKeys::Shapes(), &value))
        return;
    const ParamValueArray* items = value->TryGet<ParamValueArray>();
    if (!items)
        return;
    // The new shapes join in one sort: sorting again after each would make a long list quadratic.
    const size_t held = m_shapes.size();
    for (const CParamValue& item : *items)
        if (const ParamMap* description = item.TryGet<ParamMap>())
            if (std::unique_ptr<CHitBodyShape> shape = CHitBodyShapeFactory::Instance()->CreateShape(*description))
                m_shapes.push_back(std::move(shape));
    // The sort is stable, so among equal keys the older shapes stay ahead of the new ones.
    if (m_shapes.size() != held)
        SortShapes();
}

void CHitBodyCompositeShape::Write(ParamMap& params) const
{
    CHitBodyShape::Write(params);
    params[HitBodyKeys::Shape()].SetName(HitBodyKeys::Composite());
    if (m_operation == Operation::All)
        params[HitBodyKeys::Operation()].SetName(HitBodyKeys::All());
    else if (m_operation == Operation::Any)
        params[HitBodyKeys::Operation()].SetName(HitBodyKeys::Any());
    // The sub-shapes are written in the current list order, which is the sorted one.
    ParamValueArray shapes(m_shapes.size());
    for (size_t i = 0; i < m_shapes.size(); ++i)
    {
        ParamMap description;
        m_shapes[i]->Write(description);
        shapes[i].SetParams(description);
    }
    params[HitBodyKeys::Shapes()].SetArray(shapes);
}

bool CHitBodyCompositeShape::TestLocalPoint(const Vector2<float>& point) const
{
    // "Any" returns at the first hit, so an empty list gives false.
    if (m_operation == Operation::Any)
    {
        for (const auto& shape : m_shapes)
            if (shape->TestPoint(point))
                return true;
        return false;
    }
    // "All" returns at the first miss, so an empty list gives true.
    for (const auto& shape : m_shapes)
        if (!shape->TestPoint(point))
            return false;
    return true;
}

void CHitBodyCompositeShape::GetLocalBounds(Box2<float>& out) const
{
    out.Set();
    for (size_t i = 0; i < m_shapes.size(); ++i)
    {
        Box2<float> bounds;
        m_shapes[i]->GetBounds(bounds);
        // The first box is copied rather than joined to the zero box, which would pull the origin
        // in. One sub-shape bounded by (5,5)-(7,7) stays so instead of becoming (0,0)-(7,7).
        if (i == 0)
            out = bounds;
        else
            out.MakeUnion(bounds);
    }
}

void CHitBodyCompositeShape::AddShape(std::unique_ptr<CHitBodyShape> shape)
{
    if (!shape)
        return;
    // The duplicate check compares pointers, scanning the whole list.
    for (const auto& held : m_shapes)
        if (held.get() == shape.get())
        {
            // Already ours: the second owner must not delete it.
            static_cast<void>(shape.release());
            return;
        }
    m_shapes.push_back(std::move(shape));
    // Sorting on each addition makes many additions costly, which is why Read sorts once.
    SortShapes();
}

void CHitBodyCompositeShape::SortShapes()
{
    // A hollow shape of priority 5 comes before a solid one of priority 1; among solid shapes,
    // priority 1 comes before priority 3.
    std::stable_sort(m_shapes.begin(), m_shapes.end(), [](const auto& a, const auto& b) {
        if (a->IsHollow() != b->IsHollow())
            return a->IsHollow();
        return a->GetPriority() < b->GetPriority();
    });
}
