#pragma once

#include "core/StringEdict.h"

// The keys and words of hit-body, shape and mask descriptions, interned once.
namespace HitBodyKeys
{

// Hit body.
Name Transform();
Name Proxy();
Name Mask();

// Shapes.
Name Shape();
Name Hollow();
Name Priority();
Name Radius();
Name Extents();
Name Size();
Name Width();
Name Height();
Name Contour();
Name Operation();
Name Shapes();
Name Circle();
Name Rect();
Name Convex();
Name Composite();
Name All();
Name Any();

// Masks.
Name Sprite();
Name Texture();
Name Source();
Name Key();
Name Type();
Name Threshold();
Name Color();
Name Alpha();
Name Luminosity();

} // namespace HitBodyKeys
