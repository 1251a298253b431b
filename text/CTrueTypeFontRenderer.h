#pragma once

#include "core/Singleton.h"
#include "text/GlyphRasterizer.h"

#include <cstddef>
#include <string>

namespace hgexFonts
{

class CFontSymbolMap;

// Rasterises the characters of texts with FreeType and packs them into their font's glyph texture.
// Main thread only; the texture is locked for writing only while glyphs are prepared.
class CTrueTypeFontRenderer : public Singleton<CTrueTypeFontRenderer>
{
  public:
    /// Rasterises and packs every code unit of `text` (up to a zero unit) that has no glyph in `map` yet.
    /// Nothing without a map, text or face. A glyph that finds no room even in a texture of 1024 x 1024 is
    /// kept as a blank of its advance, with a warning; when no new texture can be made, the rest of the text
    /// is left for a later call.
    void PrepareGlyphs(CFontSymbolMap* map, const char16_t* text, size_t length);
    void PrepareGlyphs(CFontSymbolMap* map, const std::u16string& text)
    {
        PrepareGlyphs(map, text.data(), text.size());
    }

    static constexpr int32_t kInitialTextureSize = 256;
    static constexpr int32_t kMaxTextureSize = 1024;

  private:
    friend class Singleton<CTrueTypeFontRenderer>;
    CTrueTypeFontRenderer() = default;

    RasterizedGlyph m_glyph; // scratch, reused for every character
};

} // namespace hgexFonts
