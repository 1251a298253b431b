#include "text/CTrueTypeFontRenderer.h"

#include "core/Log.h"
#include "devices/ColorPacking.h"
#include "render/RenderCore.h"
#include "text/CFontSymbolMap.h"
#include "text/FontFace.h"

#include <algorithm>
#include <cstring>

namespace
{

const char* const kChannel = "support.fonts.truetype.renderer";
// From this many free rectangles on, slivers of 4 pixels or less are not kept.
constexpr size_t kSmallList = 12;
constexpr int32_t kSliver = 4;

using hgexFonts::CFontSymbolMap;
using hgexFonts::FreeRect;
using hgexFonts::RasterizedGlyph;

// The map's texture locked for writing, with its size.
class GlyphTexture
{
  public:
    explicit GlyphTexture(CFontSymbolMap& map) : m_map(map)
    {
    }
    ~GlyphTexture()
    {
        Unlock();
    }
    GlyphTexture(const GlyphTexture&) = delete;
    GlyphTexture& operator=(const GlyphTexture&) = delete;

    bool Lock()
    {
        m_pixels = RenderCore::LockTexture(m_map.GetTexture(), false, 0, 0, 0, 0);
        m_pitch = RenderCore::GetLockPitch(m_map.GetTexture());
        if (!m_pixels)
            LogPrint(LOG_ERROR, kChannel, "Failed to lock the glyph texture");
        return m_pixels != nullptr;
    }
    void Unlock()
    {
        if (m_pixels)
            RenderCore::UnlockTexture(m_map.GetTexture(), true);
        m_pixels = nullptr;
    }

    /// Doubles the shorter side (the height of a square), making the new space the first free
    /// rectangle; false when that would pass the largest size or no new texture could be made.
    bool Grow()
    {
        const int32_t width = m_map.GetTextureWidth(), height = m_map.GetTextureHeight();
        FreeRect space;
        int32_t newWidth = width, newHeight = height;
        if (width < height)
        {
            newWidth = width * 2;
            space = {width, 0, width, height};
        }
        else
        {
            newHeight = height * 2;
            space = {0, height, width, height};
        }
        const int32_t limit = hgexFonts::CTrueTypeFontRenderer::kMaxTextureSize;
        if (newWidth > limit || newHeight > limit)
            return false;
        std::vector<FreeRect>& free = m_map.GetFreeRects();
        free.insert(free.begin(), space);
        Unlock();
        if (!m_map.ResizeTexture(newWidth, newHeight))
            return false;
        m_map.RescaleGlyphs(float(width) / float(newWidth), float(height) / float(newHeight));
        return Lock();
    }

    /// Clears the glyph's cell (the bitmap with a one-pixel border) and writes the bitmap inside it:
    /// white with the coverage as alpha.
    void Write(int32_t x, int32_t y, const RasterizedGlyph& glyph)
    {
        const uint32_t clear = 0;
        for (int32_t row = 0; row < glyph.height + 2; ++row)
            for (int32_t column = 0; column < glyph.width + 2; ++column)
                std::memcpy(Pixel(x + column, y + row), &clear, 4);
        for (int32_t row = 0; row < glyph.height; ++row)
            for (int32_t column = 0; column < glyph.width; ++column)
            {
                const uint8_t alpha = glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(column)];
                const uint32_t pixel = PackBytes(255, 255, 255, alpha);
                std::memcpy(Pixel(x + 1 + column, y + 1 + row), &pixel, 4);
            }
    }

  private:
    uint8_t* Pixel(int32_t x, int32_t y)
    {
        return m_pixels + size_t(y) * size_t(m_pitch) + size_t(x) * 4u;
    }

    CFontSymbolMap& m_map;
    uint8_t* m_pixels = nullptr;
    int32_t m_pitch = 0;
};

/// The first free rectangle (in list order) that holds the glyph with its border; -1 when none.
int FindSpace(const std::vector<FreeRect>& free, int32_t width, int32_t height)
{
    for (size_t i = 0; i < free.size(); ++i)
        if (free[i].width >= width + 2 && free[i].height >= height + 2)
            return int(i);
    return -1;
}

/// Replaces the used rectangle by what is left right of and below the glyph, smallest area first.
void SplitSpace(std::vector<FreeRect>& free, size_t used, int32_t width, int32_t height)
{
    const FreeRect rect = free[used];
    const FreeRect parts[2] = {{rect.x + width + 2, rect.y, rect.width - width - 2, height + 2},
                               {rect.x, rect.y + height + 2, rect.width, rect.height - height - 2}};
    bool added = false;
    for (const FreeRect& part : parts)
    {
        const int32_t least = free.size() < kSmallList ? 0 : kSliver;
        if (part.width > least && part.height > least)
        {
            free.push_back(part);
            added = true;
        }
    }
    free.erase(free.begin() + std::ptrdiff_t(used));
    if (added)
        std::stable_sort(free.begin(), free.end(), [](const FreeRect& a, const FreeRect& b) {
            return int64_t(a.width) * a.height < int64_t(b.width) * b.height;
        });
}

} // namespace

namespace hgexFonts
{

void CTrueTypeFontRenderer::PrepareGlyphs(CFontSymbolMap* map, const char16_t* text, size_t length)
{
    if (!map || !text || length == 0 || text[0] == 0)
        return;
    FontFace* face = map->GetFace();
    if (!face || !face->GetFace())
        return;
    if (map->GetTexture() == -1 && !map->ResizeTexture(kInitialTextureSize, kInitialTextureSize))
        return;
    if (map->GetFreeRects().empty())
        map->GetFreeRects().push_back({0, 0, map->GetTextureWidth(), map->GetTextureHeight()});
    GlyphTexture texture(*map);
    if (!texture.Lock())
        return;
    const uint32_t style = face->GetStyle();
    for (size_t i = 0; i < length && text[i] != 0; ++i)
    {
        const char16_t code = text[i];
        if (map->GetGlyph(code) || !RasterizeGlyph(face->GetFace(), code, style, m_glyph))
            continue;
        const bool visible = m_glyph.width > 0 && m_glyph.height > 0;
        int space = -1;
        if (visible)
        {
            space = FindSpace(map->GetFreeRects(), m_glyph.width, m_glyph.height);
            while (space < 0)
            {
                // Too large even for the largest texture, or the texture was lost: the rest waits.
                if (!texture.Grow())
                    return;
                space = FindSpace(map->GetFreeRects(), m_glyph.width, m_glyph.height);
            }
        }
        map->AddRasterised(code);
        GlyphInfo& glyph = *map->CreateGlyph(code);
        glyph = GlyphInfo();
        glyph.left = m_glyph.left;
        glyph.top = m_glyph.top + ((style & kStyleStroke) ? 1 : 0);
        glyph.width = m_glyph.width;
        glyph.height = m_glyph.height;
        glyph.advanceX = m_glyph.advanceX;
        glyph.advanceY = m_glyph.advanceY;
        glyph.leftF = float(glyph.left);
        glyph.topF = float(glyph.top);
        glyph.widthF = float(glyph.width);
        glyph.heightF = float(glyph.height);
        glyph.advanceXF = float(glyph.advanceX);
        glyph.advanceYF = float(glyph.advanceY);
        glyph.rasterised = true;
        if (!visible)
            continue; // a blank: advance only, no pixels
        const FreeRect rect = map->GetFreeRects()[size_t(space)];
        texture.Write(rect.x, rect.y, m_glyph);
        const float w = float(map->GetTextureWidth()), h = float(map->GetTextureHeight());
        glyph.tx0 = (float(rect.x) + 0.5f) / w;
        glyph.ty0 = (float(rect.y) + 0.5f) / h;
        glyph.tx1 = (float(rect.x + m_glyph.width) + 1.5f) / w;
        glyph.ty1 = (float(rect.y + m_glyph.height) + 1.5f) / h;
        SplitSpace(map->GetFreeRects(), size_t(space), m_glyph.width, m_glyph.height);
    }
}

} // namespace hgexFonts
