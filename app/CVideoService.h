#pragma once

#include "core/CService.h"

class CSystemTimer;

// "EngineVideoService": advances the video manager's clips by the measured time every frame and uploads their
// due frames. Pausing the game disables it by name; enabling it again restarts its clock, so the pause is not
// played through.
class CVideoService : public CService
{
  public:
    static constexpr const char* kName = "EngineVideoService";

    /// Reads the given clock (not owned), or the system environment's when null.
    explicit CVideoService(CSystemTimer* timer = nullptr);

    /// Advances the video manager (made when missing) by the time since the last update, within the
    /// "VideoService" performance counter.
    void Update() override;
    void OnEnable() override;

  private:
    CSystemTimer* m_timer = nullptr; // not owned
    float m_lastUpdate = 0.0f;
};
