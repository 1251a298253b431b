#pragma once

#include "core/CUpdateManager.h"
#include "core/Singleton.h"
#include "effects/GridMesh.h"
#include "game/hints/CRushBlocker.h"
#include "render/CDisplayObject.h"

#include <memory>

class hgeSprite;

// The mist over the scene while the rush blocker blocks input: the sprite "rush-cooldown-mist" on a 15 x 15 cell
// mesh in the "scene-overlay" layer, fading in over the first twentieth of the block and out over the last, its
// inner vertices swaying and turning. Without the sprite a block shows nothing, and the next block tries again.
// Made and deleted with the game's services. Main thread only.
class CGameRushBlockerView : public Singleton<CGameRushBlockerView, SingletonBehavior::SelfDestroy>,
                             public CDisplayObject,
                             public CUpdateUnit,
                             public CRushBlockerListener
{
  public:
    static constexpr int kCells = 15;

    ~CGameRushBlockerView() override;

    void Render() override;
    /// The fade step, then the swirl step; `dt` is not used (the block's progress drives both).
    void Update(float dt) override;
    void OnRushBlockStarted() override;
    void OnRushBlockFinished() override;

    /// The mist's alpha at a block progress `p`: 0 outside [0, 1], rising as a sine quarter to 1 at 0.05, 1 up
    /// to 0.95, falling back to 0 at 1.
    static float Envelope(float p);

    const GridMesh& GetMesh() const
    {
        return m_mesh;
    }
    bool HasSprite() const
    {
        return m_sprite != nullptr;
    }
    float GetSwirlSpeed() const
    {
        return m_swirlSpeed;
    }

  private:
    friend class Singleton<CGameRushBlockerView, SingletonBehavior::SelfDestroy>;
    CGameRushBlockerView();

    void Fade();
    void Swirl();

    GridMesh m_mesh{kCells, kCells};
    std::unique_ptr<hgeSprite> m_sprite; // a copy of the resource's sprite, taken at the first block it exists
    float m_swirlSpeed = 0.0f;
};
