#pragma once

#include <cstdint>

namespace hgexFonts
{

// One character of a font: where its bitmap sits against the pen and the baseline, how far it moves the
// pen, and where its pixels lie in the font's glyph texture.
struct GlyphInfo
{
    int32_t left = 0;  // bitmap's left edge from the pen, pixels
    int32_t top = 0;   // baseline up to the bitmap's top row, pixels
    int32_t width = 0; // bitmap size, pixels
    int32_t height = 0;
    int32_t advanceX = 0; // whole pixels
    int32_t advanceY = 0;
    float tx0 = 0.0f, ty0 = 0.0f, tx1 = 0.0f, ty1 = 0.0f;
    float leftF = 0.0f, topF = 0.0f, widthF = 0.0f, heightF = 0.0f, advanceXF = 0.0f, advanceYF = 0.0f;
    /// Cleared when the texture holding the pixels is lost or the face changes; such a record stays
    /// in place (layouts may still point to it) until the character is rasterised again.
    bool rasterised = false;

    bool HasBitmap() const
    {
        return width != 0 && height != 0;
    }
};

} // namespace hgexFonts
