#pragma once

#include "core/StringEdict.h"
#include "devices/GraphicsPrimitives.h"
#include "game/locations/CTimedLocationTransitionEffect.h"
#include "render/CDisplayObject.h"

// "blackout": a black quad over the whole display, on the "ui-background" layer, whose opacity is the effect's
// value: leaving fades the screen to black, loading keeps it black, entering fades it back in.
class CLocationTransitionBlackOutEffect : public CTimedLocationTransitionEffect, public CDisplayObject
{
  public:
    static constexpr int32_t kLayerIndex = 5;

    /// "blackout".
    static Name TypeName();
    /// A new effect, owned by the caller: the factory's creator.
    static CLocationTransitionEffect* Create();

    CLocationTransitionBlackOutEffect();
    ~CLocationTransitionBlackOutEffect() override;

    /// The run advances, then the quad takes the new value as its opacity.
    void Update(float dt) override;
    /// Restarts the run, spans the quad over the display mode in use, and attaches the effect to its layer.
    void Start() override;
    /// Detaches the effect.
    void Stop() override;
    void Render() override;

    const Graphics::Quad& GetQuad() const
    {
        return m_quad;
    }

  private:
    void ApplyAlpha();

    Graphics::Quad m_quad{};
};
