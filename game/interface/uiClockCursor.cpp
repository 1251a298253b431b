/*
 * Draws the wait cursor as two copied sprites that share the cursor's world transform. The dial
 * gets an extra angle that Update advances by its angular speed, and the frame is drawn after it
 * with no extra angle. Load reads both sprites and the speed, and Show turns the dial back to 0.
 */
#include "game/interface/uiClockCursor.h"

#include "core/CParamValue.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"

#include <cmath>

namespace
{

void ReadSprite(const ParamMap& params, const char* key, std::unique_ptr<hgeSprite>& sprite)
{
    ResourceName resource;
    if (!GetTypedParam(params, Name(key), resource))
        return;
    const hgeSprite* found = Resources::GetSprite(resource);
    // A key naming no sprite drops the copy read before.
    sprite = found ? std::make_unique<hgeSprite>(*found) : nullptr;
}

void DrawTurned(hgeSprite* sprite, const EX::Transform& world, float angle)
{
    if (sprite)
        sprite->DrawTransformed(world.GetX(), world.GetY(), world.GetAngle() + angle, world.GetScaleX(),
                                world.GetScaleY());
}
} // namespace

uiClockCursor::uiClockCursor(Name name) : xguiCursor(name)
{
}

uiClockCursor::~uiClockCursor() = default;

void uiClockCursor::Update(float dt)
{
    // Example: at the default of -π rad/s with a dt of 0.5, the angle falls by about 1.571 per
    // tick. fmod keeps the sign, so the angle stays within (-2π, 2π) rather than 0..2π.
    m_dialAngle += m_dialOmega * dt;
    // Kept within one turn, so that a long wait does not eat the angle's precision.
    m_dialAngle = std::fmod(m_dialAngle, 2.0f * 3.14159265358979f);
}

void uiClockCursor::Render()
{
    SyncTransform();
    const EX::Transform& world = GetWorldTransform();
    DrawTurned(m_dial.get(), world, m_dialAngle);
    DrawTurned(m_frame.get(), world, 0.0f);
}

void uiClockCursor::Load(const ParamMap& params)
{
    ReadSprite(params, "frame-sprite", m_frame);
    ReadSprite(params, "dial-sprite", m_dial);
    float omega = 0.0f;
    // isfinite also turns away NaN and infinities and falls back to the default. A value of 90
    // becomes π/2 rad/s.
    m_dialOmega = GetTypedParam(params, Name("dial-omega"), omega) && std::isfinite(omega) ? omega * kDegreesToRadians
                                                                                           : kDefaultOmega;
}

void uiClockCursor::Show()
{
    m_dialAngle = 0.0f;
}
