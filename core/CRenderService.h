#pragma once

#include "core/CAdaptiveTickService.h"

#include <functional>

// "GameRenderService": renders a frame at an adaptive rate, starting at 33 frames per second. What
// rendering means (the render manager's stage) is handed in by whoever creates the service.
class CRenderService : public CAdaptiveTickService
{
  public:
    explicit CRenderService(std::function<void()> render = nullptr, CSystemTimer* timer = nullptr);

    void OnTick() override;

  private:
    std::function<void()> m_render;
};
