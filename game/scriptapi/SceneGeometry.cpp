/*
 * Places a box by a transform: it is first turned about its own centre, then the placement's
 * position is added to both corners.
 */
#include "game/scriptapi/SceneGeometry.h"

#include "core/Rotation.h"
#include "core/Transform.h"

void TransformBoxByPlacement(Box2<float>& box, const EX::Transform& placement)
{
    RotateRectAboutPivot(box, box.GetCenter(), placement.GetAngle());
    box.min.Set(box.min.x + placement.GetX(), box.min.y + placement.GetY());
    box.max.Set(box.max.x + placement.GetX(), box.max.y + placement.GetY());
}
