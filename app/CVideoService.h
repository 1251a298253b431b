#pragma once

#include "core/CService.h"

class CSystemTimer;

// "EngineVideoService": advances video playback by the measured time every frame. The video player is not
// part of this program yet, so the service only keeps its clock (AdvanceVideo is the hook for it); it is
// registered all the same so that pausing can disable it by name.
class CVideoService : public CService
{
  public:
    static constexpr const char* kName = "EngineVideoService";

    /// Reads the given clock (not owned), or the system environment's when null.
    explicit CVideoService(CSystemTimer* timer = nullptr);

    void Update() override;
    void OnEnable() override;

  private:
    /// Hook: the video manager advances its clips by `seconds` and uploads decoded frames.
    void AdvanceVideo(float seconds);

    CSystemTimer* m_timer = nullptr; // not owned
    float m_lastUpdate = 0.0f;
};
