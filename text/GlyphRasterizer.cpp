/*
 * Turns one character of a FreeType face into 8-bit coverage, placement and advance.
 * RasterizeGlyph loads the glyph and applies synthetic bold and italic. It then either strokes the
 * outline with the library's shared stroker or renders it as is. TakeBitmap copies either result
 * row by row into the caller's buffer. On failure the output may be partly written.
 */
#include "text/GlyphRasterizer.h"

#include "text/FontFace.h"
#include "text/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_SYNTHESIS_H

#include <cstdlib>
#include <cstring>

namespace
{

/// Copies a grey or monochrome bitmap into 8-bit coverage; false for other pixel modes.
bool TakeBitmap(const FT_Bitmap& bitmap, hgexFonts::RasterizedGlyph& out)
{
    const int32_t width = int32_t(bitmap.width), height = int32_t(bitmap.rows);
    const int32_t pitch = std::abs(bitmap.pitch);
    out.width = width;
    out.height = height;
    // Resized before the empty check, so a blank glyph such as a space leaves a buffer of size
    // zero.
    out.coverage.resize(size_t(width) * size_t(height));
    if (width == 0 || height == 0)
        return bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO ||
               bitmap.pixel_mode == FT_PIXEL_MODE_NONE;
    for (int32_t y = 0; y < height; ++y)
    {
        // A negative pitch means the rows are stored bottom first.
        const int32_t sourceRow = bitmap.pitch < 0 ? height - 1 - y : y;
        const uint8_t* row = bitmap.buffer + size_t(sourceRow) * size_t(pitch);
        uint8_t* target = out.coverage.data() + size_t(y) * size_t(width);
        switch (bitmap.pixel_mode)
        {
        case FT_PIXEL_MODE_GRAY:
            std::memcpy(target, row, size_t(width));
            break;
        case FT_PIXEL_MODE_MONO:
            for (int32_t x = 0; x < width; ++x)
                target[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            break;
        default:
            return false;
        }
    }
    return true;
}

/// Strokes the slot's outline with the shared stroker and renders the stroke.
bool RenderStroked(FT_GlyphSlot slot, hgexFonts::RasterizedGlyph& out)
{
    FT_Stroker stroker = hgexFonts::FreeTypeLibrary::Instance()->GetStroker();
    FT_Glyph glyph = nullptr;
    if (!stroker || FT_Get_Glyph(slot, &glyph) != 0)
        return false;
    // Both calls destroy and replace the glyph they are handed, so each step frees the one before
    // it.
    bool done = FT_Glyph_Stroke(&glyph, stroker, 1) == 0 &&
                FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0 &&
                glyph->format == FT_GLYPH_FORMAT_BITMAP;
    if (done)
    {
        const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        out.left = bitmap->left;
        out.top = bitmap->top;
        done = TakeBitmap(bitmap->bitmap, out);
    }
    // Frees whichever glyph the chain left: stroked, bitmap or original.
    FT_Done_Glyph(glyph);
    return done;
}

} // namespace

namespace hgexFonts
{

bool RasterizeGlyph(FT_FaceRec_* face, char16_t code, uint32_t style, RasterizedGlyph& out)
{
    // A character the face does not map would show as the face's missing-glyph box; it is left out instead.
    if (!face || FT_Get_Char_Index(face, code) == 0)
        return false;
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if (style & kStyleBold)
        FT_GlyphSlot_Embolden(slot);
    if (style & kStyleItalic)
        FT_GlyphSlot_Oblique(slot);
    // Embedded bitmap glyphs have no outline to stroke, so they are rendered plainly.
    if ((style & kStyleStroke) && slot->format != FT_GLYPH_FORMAT_BITMAP)
    {
        if (!RenderStroked(slot, out))
            return false;
    }
    else
    {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return false;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        if (!TakeBitmap(slot->bitmap, out))
            return false;
    }
    // Advances are in 26.6 fixed point; the shift drops the fraction, so 704 becomes 11.
    out.advanceX = int32_t(slot->advance.x >> 6);
    out.advanceY = int32_t(slot->advance.y >> 6);
    return true;
}

} // namespace hgexFonts
