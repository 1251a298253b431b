#pragma once

#include "render/CRenderLayer.h"

#include <cstdint>
#include <map>

// A container of render layers drawn between the device's begin and end of scene. Owns its layers.
class CRenderStage : public CRenderLayer
{
  public:
    /// Render target -1 selects the screen.
    explicit CRenderStage(Name name) : CRenderLayer(name)
    {
    }
    ~CRenderStage() override;

    bool IsRenderStage() const override
    {
        return true;
    }
    bool IsRenderLayer() const override
    {
        return false;
    }
    /// Begin scene, clear to 0, the visible layers by descending Z, end scene; nothing when begin fails.
    void Render() override;

    /// Takes ownership when true; false for null, a name already mapped, or a layer already held.
    bool AddLayer(CRenderLayer* layer);
    CRenderLayer* FindLayer(Name name) const;
    int32_t GetRenderTarget() const
    {
        return m_renderTarget;
    }

  private:
    std::map<Name, CRenderLayer*> m_layers; // owned
    int32_t m_renderTarget = -1;
};
