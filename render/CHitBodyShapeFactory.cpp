/*
 * Picks the concrete shape class from the "shape" name and lets the new shape read the rest of the
 * same map; an unknown name returns before anything is built.
 */
#include "render/CHitBodyShapeFactory.h"

#include "core/CParamValue.h"
#include "render/CHitBodyCircleShape.h"
#include "render/CHitBodyCompositeShape.h"
#include "render/CHitBodyConvexShape.h"
#include "render/CHitBodyRectShape.h"
#include "render/HitBodyKeys.h"

std::unique_ptr<CHitBodyShape> CHitBodyShapeFactory::CreateShape(const ParamMap& description) const
{
    Name kind;
    if (!GetTypedParam(description, HitBodyKeys::Shape(), kind))
        return nullptr;
    std::unique_ptr<CHitBodyShape> shape;
    if (kind == HitBodyKeys::Circle())
        shape = std::make_unique<CHitBodyCircleShape>();
    else if (kind == HitBodyKeys::Rect())
        shape = std::make_unique<CHitBodyRectShape>();
    else if (kind == HitBodyKeys::Convex())
        shape = std::make_unique<CHitBodyConvexShape>();
    else if (kind == HitBodyKeys::Composite())
        shape = std::make_unique<CHitBodyCompositeShape>();
    else
        return nullptr;
    // The whole description is passed, so base keys such as "transform" and "priority" sit beside
    // the kind's own keys.
    shape->Read(description);
    return shape;
}
