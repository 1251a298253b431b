/*
 * The constructors pick the display layer; the default is scene-overlay.
 */
#include "effects/CEffect.h"

CEffect::CEffect() : CDisplayObject(kSceneOverlayLayer)
{
}

CEffect::CEffect(int32_t layerIndex) : CDisplayObject(layerIndex)
{
}

CEffect::~CEffect() = default;
