/*
 * Manages a font's glyph texture and the records of the glyphs rasterised into it. A held texture
 * id is locked as a resource and unlocked before it is freed; -1 with a zero size means no
 * texture. Setting another face clears every glyph record and drops the texture. Changing
 * filtering, or resizing, creates a new texture and copies the old pixels across when they fit.
 * RescaleGlyphs multiplies the texture coordinates of each rasterised glyph.
 */
#include "text/CFontSymbolMap.h"

#include "core/Log.h"
#include "render/RenderCore.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <cstring>

namespace
{

const char* const kChannel = "support.fonts.symbolmap";

/// Copies `from` into the top-left corner of `to` row by row, each with its own row length.
void CopyPixels(int32_t from, int32_t width, int32_t height, int32_t to)
{
    const uint8_t* source = RenderCore::LockTexture(from, true, 0, 0, 0, 0);
    const int32_t sourcePitch = RenderCore::GetLockPitch(from);
    // The target is locked only when the source locked, and each lock is undone on its own, so a
    // failure on either side leaves nothing locked.
    uint8_t* target = source ? RenderCore::LockTexture(to, false, 0, 0, 0, 0) : nullptr;
    const int32_t targetPitch = RenderCore::GetLockPitch(to);
    if (source && target)
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(target + size_t(y) * size_t(targetPitch), source + size_t(y) * size_t(sourcePitch),
                        size_t(width) * 4u);
    else
        LogPrint(LOG_ERROR, kChannel, "Failed to copy the glyph texture (%d x %d)", width, height);
    if (target)
        RenderCore::UnlockTexture(to, true);
    if (source)
        RenderCore::UnlockTexture(from, true);
}

} // namespace

namespace hgexFonts
{

CFontSymbolMap::CFontSymbolMap() = default;

CFontSymbolMap::~CFontSymbolMap()
{
    ReleaseTexture();
}

void CFontSymbolMap::SetFace(FontFace* face)
{
    if (face == m_face)
        return;
    m_face = face;
    // Glyphs of another face (or size or style) must not be shown for this one.
    ForgetGlyphs();
    ReleaseTexture();
}

bool CFontSymbolMap::ResizeTexture(int32_t width, int32_t height)
{
    const int32_t created = RenderCore::CreateTexture(width, height, m_filter);
    if (created != -1)
    {
        // Kept from deletion while the font uses it.
        Resources::Lock(Resources::ResourceId(created));
        // Old pixels are carried over only when the old texture fits inside the new one; a smaller
        // texture starts blank.
        if (m_texture != -1 && m_textureWidth <= width && m_textureHeight <= height)
            CopyPixels(m_texture, m_textureWidth, m_textureHeight, created);
    }
    // The old texture is dropped whether or not creation succeeded; on failure the glyph records
    // are cleared too, since their texture is gone.
    ReleaseTexture();
    if (created == -1)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create the glyph texture (%d x %d)", width, height);
        ForgetGlyphs();
        return false;
    }
    m_texture = created;
    m_textureWidth = width;
    m_textureHeight = height;
    return true;
}

void CFontSymbolMap::SetFilter(bool filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    // Filtering is chosen when a texture is created, so an existing texture is recreated at its
    // size with its pixels.
    if (m_texture != -1)
        ResizeTexture(m_textureWidth, m_textureHeight);
}

void CFontSymbolMap::AddRasterised(char16_t code)
{
    // Room for 256 codes is reserved on first use, so early additions do not reallocate.
    if (m_rasterised.capacity() < 256)
        m_rasterised.reserve(256);
    m_rasterised.push_back(code);
}

void CFontSymbolMap::RescaleGlyphs(float horizontal, float vertical)
{
    for (char16_t code : m_rasterised)
        if (GlyphInfo* glyph = FindRecord(code))
        {
            glyph->tx0 *= horizontal;
            glyph->tx1 *= horizontal;
            glyph->ty0 *= vertical;
            glyph->ty1 *= vertical;
        }
}

void CFontSymbolMap::ForgetGlyphs()
{
    // Every record returns to a default GlyphInfo, and no free areas are left.
    ForEachRecord([](GlyphInfo& glyph) { glyph = GlyphInfo(); });
    m_rasterised.clear();
    m_freeRects.clear();
}

void CFontSymbolMap::ReleaseTexture()
{
    if (m_texture != -1)
    {
        Resources::Unlock(Resources::ResourceId(m_texture));
        RenderCore::FreeTexture(m_texture);
    }
    m_texture = -1;
    m_textureWidth = m_textureHeight = 0;
}

} // namespace hgexFonts
