/*
 * A sprite that owns one VideoRecord. Load closes any earlier clip, checks the name through the
 * data source, asks the video manager to open the clip and points the sprite's texture and region
 * at it. Close undoes this. Both draw calls swap the quad's blend mode for DrawingBlendMode only
 * around the base draw, then restore it.
 */
#include "media/hgexNewVideo.h"

#include "media/VideoRecord.h"
#include "media/hgexVideoManager.h"
#include "resources/DataSource.h"
#include "resources/MountPoint.h"

#include "devices/GraphicsPrimitives.h"

hgexNewVideo::hgexNewVideo() : hgeSprite(-1, 0.0f, 0.0f, 0.0f, 0.0f)
{
}

hgexNewVideo::~hgexNewVideo()
{
    Close();
}

void hgexNewVideo::Close()
{
    if (!m_record)
        return;
    CloseVideoRecord(m_record.get());
    m_record.reset();
    // The closed clip's texture is freed: the sprite must not keep its handle.
    SetTexture(-1);
    SetRegion(0.0f, 0.0f, 0.0f, 0.0f);
}

bool hgexNewVideo::Load(const std::string& name)
{
    Close();
    // An empty or unresolvable name returns false after Close, so any earlier clip is already
    // gone.
    if (name.empty() || !DataSource::Instance()->Resolve(name.c_str()))
        return false;
    m_record.reset(hgexVideoManager::Instance()->OpenClip(name));
    int32_t width = 0, height = 0;
    // For example a 640 by 360 clip gives the region 0, 0, 640, 360 over the record's texture.
    if (m_record && GetVideoClipSize(m_record.get(), width, height))
    {
        SetTexture(m_record->texture);
        SetRegion(0.0f, 0.0f, float(width), float(height));
        return true;
    }
    SetTexture(-1);
    SetRegion(0.0f, 0.0f, 0.0f, 0.0f);
    return false;
}

int32_t hgexNewVideo::DrawingBlendMode() const
{
    const int32_t blend = GetBlendMode();
    // Source-alpha blending of an opaque source leaves the source: only that mode may drop blending.
    constexpr int32_t kAlphaBlending = Graphics::BlendTranslucent | Graphics::BlendAlphaBlend;
    // When the sprite has been given another texture, or no frame has arrived yet, the sprite's
    // own mode stays.
    if ((blend & kAlphaBlending) != kAlphaBlending || !m_record || !m_record->frameShown ||
        GetTexture() != m_record->texture)
        return blend;
    for (int i = 0; i < 4; ++i)
        if ((GetColor(i) >> 24) != 0xFF)
            return blend;
    // Only the translucent bit is cleared; every other bit of the sprite's mode is kept.
    return blend & ~Graphics::BlendTranslucent;
}

void hgexNewVideo::Draw(float x, float y)
{
    const int32_t blend = GetBlendMode();
    m_quad.blend = DrawingBlendMode();
    hgeSprite::Draw(x, y);
    // Restoring the mode lets GetBlendMode keep returning the sprite's own mode after the draw.
    m_quad.blend = blend;
}

void hgexNewVideo::DrawTransformed(float x, float y, float rotation, float hscale, float vscale)
{
    const int32_t blend = GetBlendMode();
    m_quad.blend = DrawingBlendMode();
    hgeSprite::DrawTransformed(x, y, rotation, hscale, vscale);
    m_quad.blend = blend;
}
