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
struct CMaskKey;
struct CMaskGeneratorContext;
class DebugDisplayList;
class hgexString;
class hgexBaseFontParams;
class hgexBaseFont;
class hgexFont;
class hgexBaseText;
class hgexText;
struct hgeRect;

namespace RenderSystem
{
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

namespace hgexFonts
{
struct FontParams;
struct GlyphInfo;
struct TextAlignment;
class FontFace;
class FreeTypeLibrary;
class CFontSymbolMap;
class CFontContextConsumer;
class CFontParamsConsumer;
class CTextLayoutBuilder;
class CTextLayoutWrapper;
class CTextRenderer;
class CTextRendererEx;
class CTrueTypeFontRenderer;
namespace Layout
{
class Block;
class BlockText;
class BlockParagraph;
class BlockLine;
class BlockSymbols;
class BlockSymbol;
} // namespace Layout
} // namespace hgexFonts

// Particle systems.
struct ParticleDescription;
struct hgeParticle;
class hgeParticleSystem;
class hgeParticleManager;
class hgexParticleSystem;
class hgexParticleZoneProvider;
class hgexParticleZoneEmitter;
class hgexParticleAnimatedBehavior;
namespace hgexParticles
{
struct State;
class System;
class Emitter;
class Behavior;
class Renderer;
class Factory;
} // namespace hgexParticles
