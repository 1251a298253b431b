#pragma once

#include "core/CTickService.h"

#include <cstdint>
#include <memory>

class CUpdateUnit;

// "GameUpdateService": each tick advances every update unit by the fixed period, then the game's
// phases. The phase step is handed in by the game flow, which owns the phase controller; the service
// owns that step and destroys it with itself.
class CUpdateService : public CTickService
{
  public:
    explicit CUpdateService(std::unique_ptr<CUpdateUnit> phaseStep = nullptr, CSystemTimer* timer = nullptr);
    ~CUpdateService() override;

    void OnTick() override;

  private:
    std::unique_ptr<CUpdateUnit> m_phaseStep;
    uint64_t m_ticks = 0;
};
