#pragma once

#include "game/flow/GamePhasesPhase.h"
#include "render/CDisplayObject.h"

namespace Game::Phases
{

// "loading": shown while the game's libraries still load after the splash. It keeps the main loop running while the
// window is inactive, shows the wait cursor, and draws a progress bar on the "ui" layer: a white frame across the
// middle half of the screen, filled in the share of the ten library slots that are not loading. Finished once no
// library is loading.
class GameBootstrapPhase : public Phase, public CDisplayObject
{
  public:
    static constexpr int32_t kLayerIndex = 6;

    GameBootstrapPhase();

    bool IsFinished() override;
    void Enter() override;
    void Leave() override;
    /// Draws the bar through the active graphics device, sized by its display mode; nothing without a device.
    void Render() override;
};

} // namespace Game::Phases
