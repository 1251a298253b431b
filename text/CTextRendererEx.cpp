/*
 * Draws a layout tree with the font's glyph texture. Render measures the root and builds a Frame
 * of turned axes and style. It places the turned block's bounding box in the rect by the text
 * alignment, then walks paragraphs and lines, moving the pen down one line height per line.
 * DrawLine aligns each line within the block width and writes one quad per glyph with pixels
 * through a LineBatch. The LineBatch begins device quad batches as quads are asked for and ends
 * the open one when it goes out of scope.
 */
#include "text/CTextRendererEx.h"

#include "core/Log.h"
#include "devices/CGraphicsDevice.h"
#include "render/hgeSprite.h"
#include "text/CFontSymbolMap.h"
#include "text/LayoutBlocks.h"
#include "text/LayoutMeasure.h"

#include <algorithm>
#include <cmath>

namespace
{

const char* const kChannel = "fonts.text.renderer.ex";

using hgexFonts::GlyphInfo;
using hgexFonts::Layout::Block;

struct Point
{
    float x, y;
};

Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}
Point operator*(Point a, float k)
{
    return {a.x * k, a.y * k};
}

// The quads of one line, written straight into the device's batches. A full batch is ended and the next
// one begun, so a line is drawn whole however much was queued before it; only a batch with no room at
// all ends the line early.
class LineBatch
{
  public:
    // m_remaining starts at the line's symbol count and falls by one per quad or skip; the warning
    // reports it as the number still required.
    LineBatch(int32_t texture, int32_t blend, int32_t symbols)
        : m_device(CGraphicsDevice::GetActiveDevice()), m_texture(texture), m_blend(blend), m_remaining(symbols)
    {
    }
    ~LineBatch()
    {
        End();
    }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    /// The four vertices of the next quad, or null once a batch gave no room.
    Graphics::Vertex* NextQuad()
    {
        if (m_failed)
            return nullptr;
        if (m_open && m_used == m_room)
            End();
        if (!m_open)
        {
            // m_room is read after BeginBatch as the batch's room in quads: it is compared with
            // m_used, and each quad takes four vertices.
            m_vertices =
                m_device ? m_device->BeginBatch(Graphics::PrimitiveQuads, m_texture, m_blend, m_room) : nullptr;
            // The batch counts as open whenever there is a device, even without vertices, so the
            // End below still closes a batch that was begun with no room.
            m_open = m_device != nullptr;
            m_used = 0;
            if (!m_vertices || m_room <= 0)
            {
                LogPrint(LOG_WARN, kChannel, "Text line is too large: %d available, %d required",
                         m_vertices ? m_room : 0, m_remaining);
                m_failed = true;
                End();
                return nullptr;
            }
        }
        --m_remaining;
        return m_vertices + 4 * m_used++;
    }
    /// One symbol of the line passed without a quad.
    void Skip()
    {
        --m_remaining;
    }

  private:
    void End()
    {
        // Only an open batch is ended, so the destructor does nothing after a failure or when no
        // quad was ever asked for.
        if (m_open)
            m_device->EndBatch(m_used);
        m_open = false;
    }

    CGraphicsDevice* m_device; // the active device, not owned
    int32_t m_texture, m_blend;
    int32_t m_remaining;
    Graphics::Vertex* m_vertices = nullptr;
    int32_t m_room = 0, m_used = 0;
    bool m_open = false, m_failed = false;
};

// What the drawing of one tree needs from line to line.
struct Frame
{
    const hgexFonts::FontParams& params;
    // axisX runs along the line, and up and down run across it; at angle 0 they are (1, 0), (0,
    // -1) and (0, 1).
    Point axisX, up, down;
    float width; // the measured text block
    int32_t texture, blend;
    uint32_t color;
    float depth;
};

void EmitQuad(Graphics::Vertex* v, const Frame& frame, Point start, const GlyphInfo& glyph)
{
    const hgexFonts::FontParams& p = frame.params;
    // The glyph's left offset moves it along the line and its top offset moves it upward, each
    // scaled by the font's factors.
    const Point topLeft =
        start + frame.axisX * (glyph.leftF * p.horizontalFactor) + frame.up * (glyph.topF * p.verticalFactor);
    const Point across = frame.axisX * (glyph.widthF * p.horizontalFactor);
    const Point downward = frame.down * (glyph.heightF * p.verticalFactor);
    // Each corner moves half a pixel outward, so the glyph's one-pixel border lands on the edge pixels.
    const Point corners[4] = {topLeft + Point{-0.5f, -0.5f}, topLeft + across + Point{0.5f, -0.5f},
                              topLeft + across + downward + Point{0.5f, 0.5f}, topLeft + downward + Point{-0.5f, 0.5f}};
    const float u[4] = {glyph.tx0, glyph.tx1, glyph.tx1, glyph.tx0};
    const float w[4] = {glyph.ty0, glyph.ty0, glyph.ty1, glyph.ty1};
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i].x, corners[i].y, frame.depth, frame.color, u[i], w[i]};
}

void DrawLine(const Frame& frame, const Block& line, Point pen, int32_t horizontal, int32_t vertical)
{
    if (hgexFonts::IsBlockEmpty(line))
        return;
    const hgexFonts::FontParams& p = frame.params;
    const float lineWidth = hgexFonts::GetBlockWidth(line, p);
    // Mode 2 puts the line against the right of the block, 3 centres it, and any other value
    // leaves it at the left; a 60-wide line in a 100-wide block gets 40 or 20.
    const float ox = horizontal == 2 ? frame.width - lineWidth : horizontal == 3 ? (frame.width - lineWidth) / 2 : 0;
    const float raise = p.scaledSize - p.verticalFactor * line.Top();
    // Vertical mode 1 raises the line by scaledSize less its scaled top, 3 raises it by half that,
    // and any other value leaves it where it is.
    const float oy = vertical == 1 ? raise : vertical == 3 ? raise / 2 : 0;
    Point start = pen + frame.down * p.scaledSize + frame.axisX * ox + frame.up * oy;
    // Floored so that the line starts on a whole pixel.
    start = {std::floor(start.x), std::floor(start.y)};
    LineBatch batch(frame.texture, frame.blend, line.GetSymbolCount());
    const float step = p.horizontalFactor;
    for (const Block* word = line.FirstChild(); word; word = word->Next())
        for (const GlyphInfo* glyph : static_cast<const hgexFonts::Layout::BlockSymbols*>(word)->GetGlyphs())
        {
            if (!glyph)
                continue;
            const Point quadStart = start;
            // The pen moves before the bitmap test, so glyphs without pixels still take their
            // advance: an advance of 8, tracking of 1 and a factor of 2 move it 18 pixels.
            start = start + frame.axisX * ((glyph->advanceXF + p.tracking) * step);
            if (!glyph->HasBitmap() || !glyph->rasterised)
            {
                batch.Skip();
                continue;
            }
            Graphics::Vertex* vertices = batch.NextQuad();
            // When a batch has no room, the rest of the line is not drawn.
            if (!vertices)
                return;
            EmitQuad(vertices, frame, quadStart, *glyph);
        }
}

} // namespace

namespace hgexFonts
{

void CTextRendererEx::Render(Layout::Block& root, const hgeRect& rect, const TextAlignment& alignment, float angle)
{
    root.MeasureIfDirty();
    if (IsBlockEmpty(root))
        return;
    const FontParams& p = GetParams();
    float width = 0, height = 0;
    MeasureBlock(root, p, width, height);
    const float c = std::cos(angle), s = std::sin(angle);
    const Frame frame{p,          {c, s},    {s, -c}, {-s, c}, width, m_map ? m_map->GetTexture() : -1, GetBlendMode(),
                      GetColor(), GetDepth()};
    // The turned block's bounding box, about its centre.
    auto turn = [&](float x, float y) { return Point{x * c - y * s, x * s + y * c}; };
    const Point corners[4] = {turn(-width / 2, -height / 2), turn(width / 2, -height / 2), turn(width / 2, height / 2),
                              turn(-width / 2, height / 2)};
    // The bounding box is taken as the lowest and highest x and y of the four turned corners.
    Point low = corners[0], high = corners[0];
    for (const Point& corner : corners)
    {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    auto place = [](int32_t mode, float from, float to, float boxLow, float boxHigh) {
        // Mode 2 puts the box's high edge at `to`, 3 centres it between `from` and `to`, and any
        // other value puts its low edge at `from`; with the rect at x 0 to 200 and the box at x
        // -50 to 50, dx is 150, 100 or 50.
        return mode == 2 ? to - boxHigh : mode == 3 ? (from + to - boxLow - boxHigh) / 2 : from - boxLow;
    };
    const float dx = place(alignment.textHorizontal, rect.x1, rect.x2, low.x, high.x);
    const float dy = place(alignment.textVertical, rect.y1, rect.y2, low.y, high.y);
    // The pen starts at the turned block's first corner, moved into the rect and floored.
    Point pen{std::floor(dx + corners[0].x), std::floor(dy + corners[0].y)};
    const Point lineAdvance = frame.down * p.lineHeight;
    for (const Block* paragraph = root.FirstChild(); paragraph; paragraph = paragraph->Next())
    {
        // A paragraph with no lines takes one line height, and one that IsBlockEmpty reports empty
        // takes its measured height; otherwise each line is drawn and the pen moves one lineHeight
        // per line.
        if (!paragraph->FirstChild())
            pen = pen + lineAdvance;
        else if (IsBlockEmpty(*paragraph))
            pen = pen + frame.down * GetBlockHeight(*paragraph, p);
        else
            for (const Block* line = paragraph->FirstChild(); line; line = line->Next())
            {
                DrawLine(frame, *line, pen, alignment.lineHorizontal, alignment.lineVertical);
                pen = pen + lineAdvance;
            }
    }
}

} // namespace hgexFonts
