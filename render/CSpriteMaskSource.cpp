/*
 * Binds a sprite's texture as mask source. It copies the sprite's flips, then narrows the locked
 * image to the sprite's rectangle.
 */
#include "render/CSpriteMaskSource.h"

#include "render/SpriteResource.h"
#include "resources/ResourceAccess.h"

void CSpriteMaskSource::SetSprite(int32_t handle)
{
    // The handle is stored even when nothing gets bound, so GetSprite reports what was asked for.
    m_sprite = handle;
    if (handle == 0 || handle == -1)
        return;
    auto* instance = Resources::GetReadyInstanceById<Resources::SpriteInstance>(Resources::ResourceId(handle));
    if (!instance || !instance->sprite)
        return;
    const hgeSprite& sprite = *instance->sprite;
    bool horizontal = false, vertical = false;
    sprite.GetFlip(horizontal, vertical);
    SetFlips(horizontal, vertical);
    BindTexture(sprite.GetTexture());
    // A texture that did not lock leaves no image to narrow.
    if (!GetPixels())
        return;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    sprite.GetRegion(x, y, width, height);
    NarrowRegion(x, y, width, height);
}
