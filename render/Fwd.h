/*
 * Lets headers name pointers and references to render types without including their definitions.
 */
#pragma once

// Forward declarations of the render module.
class CDisplayObject;
class CDisplayObjectContainer;
class CRenderLayer;
class CRenderStage;
class CRenderManager;
class CPrimitiveRenderUnit;
class hgeSprite;
class hgeAnimation;
class CHitBody;
class CHitBodyObject;
class CHitBodyShape;
class CHitBodyCircleShape;
class CHitBodyRectShape;
class CHitBodyConvexShape;
class CHitBodyCompositeShape;
class CHitBodyShapeFactory;
class CHitBodyMask;
class CMaskSource;
class CTextureMaskSource;
class CSpriteMaskSource;
class CMaskGenerator;
// These three are declared struct. The keyword should match their definitions, since some
// compilers warn on a mismatch.
struct CMaskKey;
struct CMaskGeneratorContext;
class DebugDisplayList;
struct hgeRect;

namespace RenderSystem
{
// Declaring these inside their namespaces matters: a global declaration would name different
// classes.
class ContainerEdict;
class StageEdict;
class LayerEdict;
} // namespace RenderSystem

namespace hgexPrimitives
{
class CGraphicsPrimitive;
class CBatchPrimitive;
class CPrimitive;
class CRectPrimitive;
class CCirclePrimitive;
class CConvexPrimitive;
class CArrowPrimitive;
class CPrimitiveManager;
} // namespace hgexPrimitives
