#pragma once

#include <cstdint>
#include <vector>

struct FT_FaceRec_;

namespace hgexFonts
{

// One character rendered to 8-bit coverage, rows `width` bytes apart, with its placement and advance.
struct RasterizedGlyph
{
    int32_t left = 0, top = 0;
    int32_t width = 0, height = 0;
    int32_t advanceX = 0, advanceY = 0;
    std::vector<uint8_t> coverage; // reused from one character to the next
};

/// Renders `code` from `face` in `style` (bold, italic and stroke bits). False, leaving `out` unusable,
/// when the face has no glyph for the character or FreeType cannot load, render or stroke it, or the
/// bitmap is neither grey nor monochrome.
bool RasterizeGlyph(FT_FaceRec_* face, char16_t code, uint32_t style, RasterizedGlyph& out);

} // namespace hgexFonts
