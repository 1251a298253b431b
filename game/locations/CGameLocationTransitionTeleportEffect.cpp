/*
 * Implements the teleport transition: a black overlay whose alpha follows the run's value, a grid
 * mesh of the picture whose inner vertices ripple outwards, and a particle system emitting inside
 * a rect zone below the screen. SetParams reads the settings; Start builds what is missing through
 * SetUp, seeds one wave per vertex, attaches the effect and plays its sound. Update advances the
 * timed run, then drives the overlay, the wave and the dust. Stop deletes the mesh, the dust and
 * the zone, so the next Start builds them anew. The waves vector runs parallel to the mesh's
 * vertices, index for index.
 */
#include "game/locations/CGameLocationTransitionTeleportEffect.h"

#include "core/CParamValue.h"
#include "core/ParamLookup.h"
#include "core/Transform.h"
#include "effects/CEffectSoundPlayer.h"
#include "effects/GridMesh.h"
#include "game/locations/DisplayOverlay.h"
#include "particles/ParticleResource.h"
#include "particles/hgexParticleSystem.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/RenderCore.h"
#include "render/SpriteResource.h"

#include <algorithm>
#include <cmath>

namespace
{

// Used both for the default period factor, 2 times pi, and to scale a "period" read from the
// settings.
constexpr float kPi = 3.14159265358979f;

void ReadResource(const ParamMap& params, const char* key, ResourceName& out)
{
    if (const ResourceName* value = FindTypedParam<ResourceName>(params, Name(key)))
        out = *value;
}

void ReadMeshSize(const ParamMap& params, const char* key, uint32_t& out)
{
    // A value outside 1..512 is clamped, e.g. 0 becomes 1 and 2000 becomes 512, so the grid never
    // has a zero side.
    if (const uint32_t* value = FindTypedParam<uint32_t>(params, Name(key)))
        out = std::clamp(*value, 1u, CGameLocationTransitionTeleportEffect::kMaxMeshSize);
}

} // namespace

Name CGameLocationTransitionTeleportEffect::TypeName()
{
    static const Name s_name("teleport");
    return s_name;
}

CLocationTransitionEffect* CGameLocationTransitionTeleportEffect::Create()
{
    return new CGameLocationTransitionTeleportEffect();
}

// The default factor 2*pi is what a "period" of 2 would give; the overlay starts at value 0 on the
// effect's depth.
CGameLocationTransitionTeleportEffect::CGameLocationTransitionTeleportEffect()
    : CDisplayObject(kLayerIndex), m_periodFactor(2.0f * kPi)
{
    DisplayOverlay::SetUpOverlay(m_overlay, 0.0f, GetZ());
}

CGameLocationTransitionTeleportEffect::~CGameLocationTransitionTeleportEffect()
{
    // Detached here too, for an effect deleted while still started.
    Detach();
}

void CGameLocationTransitionTeleportEffect::SetParams(const ParamMap& params)
{
    CTimedLocationTransitionEffect::SetParams(params);
    ReadResource(params, "sprite", m_spriteName);
    ReadResource(params, "dust", m_dustName);
    float period = 0.0f;
    // The factor changes only when a period is read: e.g. 3 gives 3*pi, so the wave repeats every
    // two thirds of the run's progress.
    if (ReadFloat(params, Name("period"), 0.0f, 360.0f, period))
        m_periodFactor = period * kPi;
    ReadFloat(params, Name("speed-max"), 0.0f, 512.0f, m_speedMax);
    ReadFloat(params, Name("strength"), 0.0f, 16.0f, m_strength);
    ReadFloat(params, Name("alpha-threshold"), 0.0f, 1.0f, m_alphaThreshold);
    ReadFloat(params, Name("dust-zone-height"), 0.0f, 1.0f, m_dustZoneHeight);
    ReadMeshSize(params, "mesh-rows", m_meshRows);
    ReadMeshSize(params, "mesh-columns", m_meshColumns);
}

void CGameLocationTransitionTeleportEffect::Start()
{
    CTimedLocationTransitionEffect::Start();
    SetUp();
    InitializeWave();
    Attach();
    PlaySound(ResourceName("snd-teleport-effect"), false);
}

void CGameLocationTransitionTeleportEffect::SetUp()
{
    float width = 0.0f, height = 0.0f;
    DisplayOverlay::GetDisplaySize(width, height);
    // The mesh is built once per Start-Stop cycle; without a sprite name or a loadable sprite it
    // stays null and the effect runs without a picture.
    if (!m_mesh && !m_spriteName.Empty())
        if (const hgeSprite* sprite = Resources::GetSprite(m_spriteName))
        {
            // The grid is centred on the display, e.g. at (400, 300) on an 800x600 display.
            m_mesh = std::make_unique<GridMesh>(int(m_meshRows), int(m_meshColumns));
            m_mesh->SetTransform(EX::Transform(width / 2, height / 2));
            m_mesh->SetSprite(sprite);
        }
    // One wave per vertex, reset on each SetUp; with no mesh the vector is empty.
    m_waves.assign(m_mesh ? m_mesh->GetVertices().size() : 0, Wave());
    DisplayOverlay::SetUpOverlay(m_overlay, GetValue(), GetZ());
    if (!m_zone)
    {
        // The zone is as wide as the screen and dust-zone-height of it tall, its top on the
        // screen's bottom edge: with height 600 and 0.25 it spans y 600..750 around a centre at
        // 675.
        auto shape = std::make_unique<CHitBodyRectShape>();
        shape->SetSize(width, m_dustZoneHeight * height);
        m_zone = std::make_unique<CHitBody>();
        m_zone->SetShape(std::move(shape));
        m_zone->SetTransform(EX::Transform(width / 2, (m_dustZoneHeight / 2 + 1) * height));
    }
    if (!m_dust && !m_dustName.Empty())
        if (const hgexParticleSystem* dust = Resources::GetParticleX(m_dustName))
        {
            // The dust is a copy of the resource's system, so emitter changes and moves here leave
            // the resource untouched.
            m_dust = std::make_unique<hgexParticleSystem>(*dust);
            m_dust->SetEmitter(hgexParticleZoneEmitter::TypeName());
            if (auto* emitter = dynamic_cast<hgexParticleZoneEmitter*>(m_dust->GetEmitter()))
                emitter->SetZoneProvider(this);
            const Vector2<float> centre = m_zone->GetBounds().GetCenter();
            m_dust->MoveTo(centre.x, centre.y, false);
            const float duration = GetDuration();
            // Lifetime over duration: a 0.5 s lifetime in a 2 s run gives 0.25, so entering stops
            // emission when the value falls to 0.25; a near-zero duration gives 0.
            m_dustStopRatio = duration > kEpsilon ? m_dust->GetDescription().lifetime / duration : 0.0f;
        }
}

void CGameLocationTransitionTeleportEffect::InitializeWave()
{
    if (m_mesh)
    {
        // Every vertex starts white at the current value's alpha.
        const uint32_t color = DisplayOverlay::WhiteWithAlpha(GetValue());
        const Vector2<float> centre = m_mesh->GetTransform().GetPosition();
        const float w = m_mesh->GetWidth(), h = m_mesh->GetHeight();
        // The squared diagonal, since the phase below divides a squared distance by it.
        const float diagonal = w * w + h * h;
        const int rows = m_mesh->GetRows(), columns = m_mesh->GetColumns();
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c)
            {
                Graphics::Vertex& vertex = m_mesh->At(r, c);
                vertex.color = color;
                // Vertices lie row by row with columns+1 per row, the same order as the waves.
                Wave& wave = m_waves[size_t(r) * size_t(columns + 1) + size_t(c)];
                wave = Wave();
                // Border vertices, and every vertex of a degenerate mesh, keep a zero wave, so the
                // picture's edge stays put.
                if (r == 0 || c == 0 || r == rows || c == columns || diagonal <= kEpsilon)
                    continue;
                const Vector2<float> away = Vector2<float>(vertex.x, vertex.y) - centre;
                wave.direction = away;
                wave.direction.Normalize();
                // Phase grows with squared distance from the centre: with strength 1, a corner
                // would get 0.5 and a vertex halfway to it 0.125.
                wave.phase = away.LengthSquared() * 2.0f * m_strength / diagonal;
            }
    }
    if (m_dust)
        m_dust->Fire();
}

void CGameLocationTransitionTeleportEffect::Update(float dt)
{
    // The run advances first, so that what is shown is the value it reached (black when a leave run is complete).
    CTimedLocationTransitionEffect::Update(dt);
    const float value = GetValue();
    DisplayOverlay::SetAlpha(m_overlay, value);
    const int mode = GetMode();
    // Only leave and enter runs move the picture.
    if (mode == kModeLeave || mode == kModeEnter)
        UpdateWave(dt);
    if (m_dust)
    {
        // The IsStopped check stops the dust once, not on every later tick below the ratio.
        if (mode == kModeEnter && value <= m_dustStopRatio && !m_dust->IsStopped())
            m_dust->Stop(false);
        m_dust->Update(dt);
    }
}

void CGameLocationTransitionTeleportEffect::UpdateWave(float dt)
{
    if (!m_mesh)
        return;
    const float value = GetValue();
    // Alpha is full above the threshold and falls linearly below it: with threshold 0.25, value
    // 0.1 gives 0.4; a near-zero threshold gives 1 for any value above it and 0 otherwise.
    const float alpha = value > m_alphaThreshold ? 1.0f : m_alphaThreshold > kEpsilon ? value / m_alphaThreshold : 0.0f;
    const uint32_t color = DisplayOverlay::WhiteWithAlpha(alpha);
    const float progress = GetProgress();
    std::vector<Graphics::Vertex>& vertices = m_mesh->GetVertices();
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        Graphics::Vertex& vertex = vertices[i];
        Wave& wave = m_waves[i];
        // The vertex moves by the previous tick's speed before the new one is computed, so motion
        // lags the wave by one tick.
        vertex.x += dt * wave.offset.x;
        vertex.y += dt * wave.offset.y;
        // The offset swings between plus and minus speed-max along the vertex's direction; a zero
        // direction never moves.
        wave.offset = wave.direction * (std::sin((progress + wave.phase) * m_periodFactor) * m_speedMax);
        vertex.color = color;
    }
}

void CGameLocationTransitionTeleportEffect::Stop()
{
    // Releases everything Start built, so a later Start makes fresh ones; the zone goes after the
    // dust, whose emitter asks for it.
    Detach();
    m_dust.reset();
    m_mesh.reset();
    m_waves.clear();
    m_zone.reset();
}

void CGameLocationTransitionTeleportEffect::Render()
{
    // The overlay is drawn first, so the picture and the dust appear over the black.
    RenderCore::DrawQuad(m_overlay);
    if (m_mesh)
        m_mesh->Render();
    if (m_dust)
        m_dust->Render();
}

CHitBody* CGameLocationTransitionTeleportEffect::GetZone()
{
    return m_zone.get();
}
