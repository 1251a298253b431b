/*
 * Keeps its own sprite copy, loaded through LoadImage from a sprite resource and drawn by
 * DrawImage on each render; it does not animate.
 */
#include "gui/xguiSpriteCursor.h"

#include "render/SpriteResource.h"
#include "render/hgeSprite.h"

xguiSpriteCursor::xguiSpriteCursor(Name name) : xguiCursor(name)
{
}

xguiSpriteCursor::~xguiSpriteCursor() = default;

void xguiSpriteCursor::Update(float)
{
}

void xguiSpriteCursor::Render()
{
    DrawImage(m_sprite.get());
}

void xguiSpriteCursor::Load(const ParamMap& params)
{
    LoadImage(params, &Resources::GetSprite, m_sprite);
}
