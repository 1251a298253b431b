#include "gui/xguiSpriteCursor.h"

#include "core/CParamValue.h"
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
    ResourceName resource;
    if (!GetTypedParam(params, Name("resource"), resource))
        return;
    const hgeSprite* sprite = Resources::GetSprite(resource);
    m_sprite = sprite ? std::make_unique<hgeSprite>(*sprite) : nullptr;
}
