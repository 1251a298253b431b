/*
 * Three animations advance in each Update. The vortex moves mesh vertices, held by index. The dot
 * and twirl Parts step through Appearing, Pulsing and Vanishing to Idle on their own clocks. The
 * vortex ending only starts the parts vanishing, so IsFinished also waits for both to reach Idle.
 * SetSprite rebuilds the mesh, resets the vortex, places the vortex, dot and twirl at the target's
 * hotspot, and sizes the parts by area ratio.
 */
#include "effects/CFunnelEffect.h"

#include "render/SpriteResource.h"
#include "render/hgeSprite.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kTwoPi = 6.28318530718f;
constexpr float kDotSizeFactor = 0.25f;
constexpr float kTwirlSizeFactor = 1.5f;

/// A copy of a ready sprite with an area, and 1 / its area; nothing otherwise.
void TakeSprite(const char* name, CFunnelEffect::Part& part)
{
    const hgeSprite* sprite = Resources::GetSprite(ResourceName(name));
    if (!sprite)
        return;
    const float area = sprite->GetWidth() * sprite->GetHeight();
    // Zero, negative, NaN or infinite areas leave the part Idle with no sprite and referenceArea
    // 0.
    if (!(area > 0.0f) || !std::isfinite(area))
        return;
    part.sprite = std::make_unique<hgeSprite>(*sprite);
    part.referenceArea = 1.0f / area;
    part.state = CFunnelEffect::PartState::Appearing;
}

Graphics::Vertex& VertexAt(GridMesh& mesh, size_t index)
{
    return mesh.GetVertices()[index];
}

} // namespace

void CFunnelEffect::Vortex::SetMesh(GridMesh* grid)
{
    // Defaults come back from a fresh Vortex, so a repeated SetMesh does not compound the scaling
    // below.
    const Vortex initial;
    speed = initial.speed;
    acceleration = initial.acceleration;
    pull = initial.pull;
    radius = initial.radius;
    innerRadius = initial.innerRadius;
    mesh = grid;
    freeVertices.clear();
    capturedVertices.clear();
    swallowed = 0;
    const size_t count = grid ? grid->GetVertices().size() : 0;
    for (size_t i = 0; i < count; ++i)
        freeVertices.push_back(i);
    done = count == 0;
    if (done)
        return;
    const float w = grid->GetWidth(), h = grid->GetHeight();
    const float diagonal = std::sqrt(w * w + h * h);
    // The factor is the time t at which radius + speed t + acceleration t²/2 reaches 55% of the
    // diagonal, divided by duration. E.g. for a 60 x 80 mesh: diagonal 100, reach = (55 - 4) x 0.5
    // x 2 + 9 = 60, factor = (√60 - 3) / 0.5 / 2 ≈ 4.75, so speed ≈ 14.2 and acceleration ≈ 2.37.
    const float reach = (diagonal * 0.55f - radius) * acceleration * 2.0f + speed * speed;
    const float factor = ((std::sqrt(std::max(reach, 0.0f)) - speed) / acceleration) / duration;
    speed *= factor;
    acceleration *= factor;
    pull *= factor;
}

void CFunnelEffect::Vortex::Step(float dt)
{
    if (!mesh || mesh->GetVertices().empty())
        return;
    const size_t capturedAtStart = capturedVertices.size();
    speed += acceleration * dt;
    radius += speed;
    innerRadius = radius * 0.05f;

    auto distance = [&](size_t index) {
        const Graphics::Vertex& v = VertexAt(*mesh, index);
        return std::hypot(v.x - centre.x, v.y - centre.y);
    };
    auto reached = [&](size_t index) { return distance(index) < radius; };
    // Unreached vertices stay at the front in order; the reached tail moves to the captured list.
    auto split =
        std::stable_partition(freeVertices.begin(), freeVertices.end(), [&](size_t index) { return !reached(index); });
    capturedVertices.insert(capturedVertices.end(), split, freeVertices.end());
    freeVertices.erase(split, freeVertices.end());

    size_t inside = 0;
    size_t kept = 0;
    for (size_t index : capturedVertices)
    {
        Graphics::Vertex& vertex = VertexAt(*mesh, index);
        const float r = distance(index);
        const float depth = 1.0f - r / radius;
        // Vertices within 2 units of the centre, or deeper than 99% of the radius, snap to the
        // centre and leave the captured list.
        if (r < captureDistance || depth > captureDepth)
        {
            vertex.x = centre.x;
            vertex.y = centre.y;
            ++swallowed;
            continue;
        }
        if (r < innerRadius)
            ++inside;
        // r is at least the capture distance here, so the direction is defined.
        const float dx = (vertex.x - centre.x) / r, dy = (vertex.y - centre.y) / r;
        // E.g. r = 10 in a radius of 20 gives depth 0.5, so pull 4.75 moves the vertex about 2.4
        // toward the centre.
        const float pullLength = depth * pull;
        const float ux = dx * pullLength, uy = dy * pullLength;
        // The perpendicular (u.y, -u.x), brought to the length depth x twist.
        const float turn = pullLength > 0.0f ? 1.0f : (pullLength < 0.0f ? -1.0f : 0.0f);
        const float twistLength = depth * twist * turn;
        vertex.x += -ux + dy * twistLength;
        vertex.y += -uy - dx * twistLength;
        capturedVertices[kept++] = index;
    }
    capturedVertices.resize(kept);

    // swallowed counts every step, but capturedAtStart is only this step's captured count before
    // new captures.
    if (freeVertices.empty())
        done = inside + swallowed >= capturedAtStart;
}

void CFunnelEffect::Part::StartVanishing()
{
    // Idle parts stay idle and a vanishing one keeps its clock, so Update may call this on every
    // step.
    if (state != PartState::Appearing && state != PartState::Pulsing)
        return;
    state = PartState::Vanishing;
    time = 0.0f;
}

CFunnelEffect::CFunnelEffect()
{
    m_dot.vanishTime = 0.8f;
    TakeSprite("funnel-dot", m_dot);
    m_dot.scale = m_dot.startScale;
    TakeSprite("funnel-twirl", m_twirl);
    if (m_twirl.sprite)
        m_twirl.color = m_twirl.sprite->GetColor(0);
    m_twirl.scale = m_twirl.startScale;
    m_twirl.alpha = m_twirl.startAlpha;
    m_vortex.SetMesh(&m_mesh);
}

CFunnelEffect::~CFunnelEffect() = default;

void CFunnelEffect::SetSprite(const hgeSprite* sprite)
{
    if (!sprite)
    {
        m_mesh.SetSprite(nullptr);
        m_vortex.SetMesh(&m_mesh);
        return;
    }
    const float area = sprite->GetWidth() * sprite->GetHeight();
    // E.g. a 64 x 64 target and a 16 x 16 dot give sqrt(16) x 0.25 = 1; the twirl's factor 1.5
    // gives 6, which is clamped to 1.
    m_dot.sizeFactor = std::clamp(std::sqrt(std::max(area * m_dot.referenceArea, 0.0f)) * kDotSizeFactor, 0.0f, 1.0f);
    m_twirl.sizeFactor =
        std::clamp(std::sqrt(std::max(area * m_twirl.referenceArea, 0.0f)) * kTwirlSizeFactor, 0.0f, 1.0f);

    const Graphics::Vertex& first = sprite->GetQuad().v[0];
    float cx = 0.0f, cy = 0.0f;
    sprite->GetCenter(cx, cy);
    const Vector2<float> centre(first.x + cx, first.y + cy);

    m_mesh.SetSprite(sprite);
    m_vortex.SetMesh(&m_mesh);
    m_vortex.centre = centre;
    m_dot.position = centre;
    m_twirl.position = centre;
    m_mesh.SetTransform(EX::Transform(first.x + m_mesh.GetWidth() / 2, first.y + m_mesh.GetHeight() / 2));
}

bool CFunnelEffect::IsFinished() const
{
    return m_vortex.IsOver() && m_dot.state == PartState::Idle && m_twirl.state == PartState::Idle;
}

void CFunnelEffect::Update(float dt)
{
    m_vortex.Step(dt);
    StepTwirl(dt);
    StepDot(dt);
    // The parts already stepped this update, so their vanishing shows from the next one.
    if (m_vortex.IsOver())
    {
        m_dot.StartVanishing();
        m_twirl.StartVanishing();
    }
}

void CFunnelEffect::StepDot(float dt)
{
    Dot& dot = m_dot;
    switch (dot.state)
    {
    case PartState::Appearing:
        // On the switch, the clock restarts at dt and nothing else changes this step.
        if (dot.time >= dot.appearTime)
        {
            dot.state = PartState::Pulsing;
            dot.time = dt;
            return;
        }
        dot.scale += dot.scaleStep * dt / dot.appearTime;
        break;
    case PartState::Pulsing:
        // One sine cycle per second, ±0.1 around the scale reached.
        dot.pulse = std::sin(dot.time * kTwoPi) * dot.pulseAmplitude;
        break;
    case PartState::Vanishing:
        if (dot.time >= dot.vanishTime)
        {
            dot.state = PartState::Idle;
            dot.time = dt;
            return;
        }
        dot.scale -= dot.scaleStep * dt / dot.vanishTime;
        break;
    case PartState::Idle:
        break;
    }
    dot.time += dt;
}

void CFunnelEffect::StepTwirl(float dt)
{
    Twirl& twirl = m_twirl;
    // The twirl turns in every state, at -π/2 radians per second.
    twirl.angle += twirl.angularSpeed * dt;
    switch (twirl.state)
    {
    case PartState::Appearing:
        if (twirl.time >= twirl.appearTime)
        {
            twirl.state = PartState::Pulsing;
            twirl.time = dt;
            return;
        }
        // Alpha rises from 0 toward 1 and scale falls from 1.5 toward 1; Vanishing reverses both.
        twirl.alpha += twirl.alphaStep * dt / twirl.appearTime;
        twirl.scale += twirl.scaleStep * dt / twirl.appearTime;
        break;
    case PartState::Vanishing:
        if (twirl.time >= twirl.vanishTime)
        {
            twirl.state = PartState::Idle;
            twirl.time = dt;
            return;
        }
        twirl.alpha -= twirl.alphaStep * dt / twirl.vanishTime;
        twirl.scale -= twirl.scaleStep * dt / twirl.vanishTime;
        break;
    case PartState::Pulsing:
    case PartState::Idle:
        break;
    }
    twirl.time += dt;
}

void CFunnelEffect::Render()
{
    m_mesh.Render();
    if (m_twirl.sprite)
    {
        // At alpha 1 the factor 0.1 gives lround(25.5) = 26.
        const float alpha = std::clamp(m_twirl.alphaFactor * m_twirl.alpha, 0.0f, 1.0f);
        const uint32_t a = uint32_t(std::lround(alpha * 255.0f));
        m_twirl.sprite->SetColor((m_twirl.color & 0x00FFFFFFu) | (a << 24));
        const float scale = std::clamp(m_twirl.sizeFactor * m_twirl.scale, 0.0f, 100.0f);
        m_twirl.sprite->DrawTransformed(m_twirl.position.x, m_twirl.position.y, m_twirl.angle, scale, scale);
    }
    if (m_dot.sprite)
    {
        const float scale = std::clamp((m_dot.pulse + m_dot.scale) * m_dot.sizeFactor, 0.0f, 100.0f);
        m_dot.sprite->DrawTransformed(m_dot.position.x, m_dot.position.y, 0.0f, scale, scale);
    }
}
