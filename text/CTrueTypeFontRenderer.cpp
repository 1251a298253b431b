#include "text/CTrueTypeFontRenderer.h"

#include "core/Log.h"
#include "devices/ColorPacking.h"
#include "render/RenderCore.h"
#include "text/CFontSymbolMap.h"
#include "text/FontFace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

const char* const kChannel = "support.fonts.truetype.renderer";
// From this many free rectangles on, slivers of 4 pixels or less are not kept.
constexpr size_t kSmallList = 12;
constexpr int32_t kSliver = 4;

using hgexFonts::CFontSymbolMap;
using hgexFonts::FreeRect;
using hgexFonts::RasterizedGlyph;

enum class Growth
{
    Grown,
    AtLargest, // the texture is as large as it may be
    Lost       // no new texture: the map forgot its glyphs with the old one
};

// A larger glyph texture and the space it gains over the old one, as two free rectangles (either may be empty).
struct GrowthPlan
{
    int32_t width = 0, height = 0;
    FreeRect first, second;
};

/// The smallest texture, each side the old one doubled zero or more times up to the largest size, whose gained
/// space holds the cell in one rectangle; false when none does. The gained space (the new texture less the old one)
/// is cut either into a strip along the whole new width below the old texture and the rest beside it, or into a
/// strip along the whole new height beside it and the rest below. Of equal areas the squarer texture is taken, then
/// the taller, so that small glyphs grow it as they always did: the shorter side (the height of a square) doubles.
bool PlanGrowth(int32_t width, int32_t height, int32_t cellWidth, int32_t cellHeight, GrowthPlan& plan)
{
    const int32_t limit = hgexFonts::CTrueTypeFontRenderer::kMaxTextureSize;
    const auto holds = [&](const FreeRect& rect) { return rect.width >= cellWidth && rect.height >= cellHeight; };
    const auto better = [](int32_t w, int32_t h, const GrowthPlan& than) {
        const int64_t area = int64_t(w) * h, thanArea = int64_t(than.width) * than.height;
        if (area != thanArea)
            return area < thanArea;
        const int32_t skew = std::abs(w - h), thanSkew = std::abs(than.width - than.height);
        return skew != thanSkew ? skew < thanSkew : h > than.height;
    };
    bool found = false;
    for (int32_t w = width; w <= limit; w *= 2)
        for (int32_t h = height; h <= limit; h *= 2)
        {
            if ((w == width && h == height) || (found && !better(w, h, plan)))
                continue;
            const FreeRect below{0, height, w, h - height}, besideOld{width, 0, w - width, height};
            const FreeRect beside{width, 0, w - width, h}, belowOld{0, height, width, h - height};
            if (holds(below) || holds(besideOld))
                plan = {w, h, below, besideOld};
            else if (holds(beside) || holds(belowOld))
                plan = {w, h, beside, belowOld};
            else
                continue;
            found = true;
        }
    return found;
}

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

    /// Makes the texture large enough that the space it gains holds a cell of `cellWidth` x `cellHeight` (a
    /// glyph with its border), and makes that space free rectangles, put first. See PlanGrowth.
    Growth GrowFor(int32_t cellWidth, int32_t cellHeight)
    {
        const int32_t width = m_map.GetTextureWidth(), height = m_map.GetTextureHeight();
        GrowthPlan plan;
        if (!PlanGrowth(width, height, cellWidth, cellHeight, plan))
            return Growth::AtLargest;
        std::vector<FreeRect>& free = m_map.GetFreeRects();
        for (const FreeRect& rect : {plan.second, plan.first})
            if (rect.width > 0 && rect.height > 0)
                free.insert(free.begin(), rect);
        Unlock();
        if (!m_map.ResizeTexture(plan.width, plan.height))
            return Growth::Lost;
        m_map.RescaleGlyphs(float(width) / float(plan.width), float(height) / float(plan.height));
        return Lock() ? Growth::Grown : Growth::Lost;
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
        bool visible = m_glyph.width > 0 && m_glyph.height > 0;
        int space = -1;
        if (visible)
        {
            space = FindSpace(map->GetFreeRects(), m_glyph.width, m_glyph.height);
            if (space < 0)
            {
                const Growth growth = texture.GrowFor(m_glyph.width + 2, m_glyph.height + 2);
                // Without texture every glyph is rasterised again when next needed.
                if (growth == Growth::Lost)
                    return;
                if (growth == Growth::Grown)
                    space = FindSpace(map->GetFreeRects(), m_glyph.width, m_glyph.height);
            }
            if (space < 0)
            {
                // No room even in the largest texture, and none will come: the glyph is kept as a blank of its
                // advance, so that it is neither tried again nor takes the characters after it with it.
                LogPrint(LOG_WARN, kChannel,
                         "No room for glyph U+%04X (%d x %d) in the glyph texture of %s: drawn blank", unsigned(code),
                         m_glyph.width, m_glyph.height, face->GetKey().c_str());
                visible = false;
            }
        }
        map->AddRasterised(code);
        GlyphInfo& glyph = *map->CreateGlyph(code);
        glyph = GlyphInfo();
        glyph.left = m_glyph.left;
        glyph.top = m_glyph.top + ((style & kStyleStroke) ? 1 : 0);
        glyph.width = visible ? m_glyph.width : 0;
        glyph.height = visible ? m_glyph.height : 0;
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
