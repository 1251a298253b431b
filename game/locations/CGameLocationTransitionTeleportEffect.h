#pragma once

#include "core/StringEdict.h"
#include "core/Vector2.h"
#include "devices/GraphicsPrimitives.h"
#include "game/locations/CTimedLocationTransitionEffect.h"
#include "particles/hgexParticleZoneProvider.h"
#include "render/CDisplayObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class CHitBody;
class GridMesh;
class hgexParticleSystem;

// "teleport": over a fade through black (the black-out's quad), a picture cut into a grid ripples outwards from
// the screen's centre and dissolves, while dust rises from a zone just below the bottom edge of the screen. On the
// "ui-background" layer. The picture is the sprite resource "sprite", the dust the "particlex" resource "dust";
// without a ready picture nothing is drawn of it and there is no wave, without ready dust there is no dust. The
// picture, the dust and their zone are made at Start and deleted at Stop.
//
//   "time"             float  0..60   1     duration of a leave or enter run
//   "sprite"           resource       none  the picture
//   "dust"             resource       none  the dust
//   "period"           float  0..360  2     the wave's period factor, in multiples of pi
//   "speed-max"        float  0..512  32    the wave's amplitude, pixels per second
//   "strength"         float  0..16   1     how far the wave's phase spreads over the picture
//   "alpha-threshold"  float  0..1    0.25  the value below which the picture fades
//   "dust-zone-height" float  0..1    0.25  the dust zone's height, a fraction of the screen's
//   "mesh-rows"        uint   1..512  16    the picture's grid
//   "mesh-columns"     uint   1..512  16
class CGameLocationTransitionTeleportEffect : public CTimedLocationTransitionEffect,
                                              public CDisplayObject,
                                              public hgexParticleZoneProvider
{
  public:
    static constexpr int32_t kLayerIndex = 5;
    static constexpr uint32_t kDefaultMeshSize = 16;
    /// The grid's largest side: a grid from a settings file must not exhaust memory.
    static constexpr uint32_t kMaxMeshSize = 512;

    // What moves one vertex of the picture.
    struct Wave
    {
        Vector2<float> offset;    // pixels per second
        Vector2<float> direction; // from the picture's centre, unit length; zero on the border
        float phase = 0.0f;
    };

    /// "teleport".
    static Name TypeName();
    /// A new effect, owned by the caller: the factory's creator.
    static CLocationTransitionEffect* Create();

    CGameLocationTransitionTeleportEffect();
    ~CGameLocationTransitionTeleportEffect() override;

    /// "time", then each parameter of the table present with its kind, clamped to its range.
    void SetParams(const ParamMap& params) override;
    /// Restarts the run, makes what is missing (picture, zone, dust), starts the wave and the dust, attaches the
    /// effect and plays "snd-teleport-effect".
    void Start() override;
    /// The run advances; then the overlay takes the new value, the picture moves and fades (leaving and entering),
    /// entering stops the dust once the value is down to the dust stop ratio, and the dust moves.
    void Update(float dt) override;
    /// Detaches the effect and deletes the picture's grid, the dust and its zone.
    void Stop() override;
    /// The overlay, the picture, the dust.
    void Render() override;
    /// The dust zone; null while there is none.
    CHitBody* GetZone() override;

    ResourceName GetSpriteName() const
    {
        return m_spriteName;
    }
    ResourceName GetDustName() const
    {
        return m_dustName;
    }
    /// The period given, times pi.
    float GetPeriodFactor() const
    {
        return m_periodFactor;
    }
    float GetSpeedMax() const
    {
        return m_speedMax;
    }
    float GetStrength() const
    {
        return m_strength;
    }
    float GetAlphaThreshold() const
    {
        return m_alphaThreshold;
    }
    float GetDustZoneHeight() const
    {
        return m_dustZoneHeight;
    }
    uint32_t GetMeshRows() const
    {
        return m_meshRows;
    }
    uint32_t GetMeshColumns() const
    {
        return m_meshColumns;
    }
    /// The dust description's lifetime over the duration: the enter value at which the dust stops emitting.
    float GetDustStopRatio() const
    {
        return m_dustStopRatio;
    }
    const Graphics::Quad& GetOverlay() const
    {
        return m_overlay;
    }
    /// Null without a picture.
    const GridMesh* GetMesh() const
    {
        return m_mesh.get();
    }
    const std::vector<Wave>& GetWaves() const
    {
        return m_waves;
    }
    /// Null without dust.
    const hgexParticleSystem* GetDust() const
    {
        return m_dust.get();
    }

  private:
    void SetUp();
    void InitializeWave();
    void UpdateWave(float dt);

    ResourceName m_spriteName;
    ResourceName m_dustName;
    float m_periodFactor;
    float m_speedMax = 32.0f;
    float m_strength = 1.0f;
    float m_alphaThreshold = 0.25f;
    float m_dustZoneHeight = 0.25f;
    uint32_t m_meshRows = kDefaultMeshSize;
    uint32_t m_meshColumns = kDefaultMeshSize;
    float m_dustStopRatio = 0.0f;

    Graphics::Quad m_overlay{};
    std::unique_ptr<GridMesh> m_mesh;
    std::vector<Wave> m_waves;
    std::unique_ptr<CHitBody> m_zone;
    std::unique_ptr<hgexParticleSystem> m_dust; // after the zone: the dust's emitter asks for it
};
