#pragma once

#include "text/FontParams.h"
#include "text/FontSymbolMapStrategy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hgexFonts
{

class FontFace;

// An integer rectangle of unoccupied glyph-texture space.
struct FreeRect
{
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// Everything one font knows about its characters: the glyph table, the one glyph texture they are
// packed into (256 x 256 at first, doubling up to 1024 x 1024), its free space, the characters
// rasterised so far, the font's parameter block and the face in use (not owned: the font owns it).
class CFontSymbolMap : public CFontSymbolMapBase<FontSymbolMapStrategy::CStrategy<1>>
{
  public:
    CFontSymbolMap();
    ~CFontSymbolMap();
    CFontSymbolMap(const CFontSymbolMap&) = delete;
    CFontSymbolMap& operator=(const CFontSymbolMap&) = delete;

    FontParams& GetParams()
    {
        return m_params;
    }
    const FontParams& GetParams() const
    {
        return m_params;
    }

    /// The face glyphs are rasterised from; null for none. Not owned.
    FontFace* GetFace() const
    {
        return m_face;
    }
    /// Takes another face; the glyphs of the previous one are forgotten.
    void SetFace(FontFace* face);

    /// Engine texture handle, -1 when there is none.
    int32_t GetTexture() const
    {
        return m_texture;
    }
    int32_t GetTextureWidth() const
    {
        return m_textureWidth;
    }
    int32_t GetTextureHeight() const
    {
        return m_textureHeight;
    }
    /// Makes the texture anew at that size, with the old pixels in its top-left corner when they fit.
    /// Without a new texture the map has none, forgets its glyphs (they are rasterised again when next
    /// needed) and answers false.
    bool ResizeTexture(int32_t width, int32_t height);

    bool GetFilter() const
    {
        return m_filter;
    }
    /// A changed flag makes the glyph texture anew at its current size.
    void SetFilter(bool filter);

    /// Every code unit rasterised so far, in order.
    const std::u16string& GetRasterised() const
    {
        return m_rasterised;
    }
    void AddRasterised(char16_t code);
    std::vector<FreeRect>& GetFreeRects()
    {
        return m_freeRects;
    }
    /// Scales the texture coordinates of every rasterised glyph (after the texture grew).
    void RescaleGlyphs(float horizontal, float vertical);
    /// Marks every record not rasterised and empties the free space and the rasterised list.
    void ForgetGlyphs();

  private:
    void ReleaseTexture();

    int32_t m_texture = -1;
    FontParams m_params;
    std::u16string m_rasterised;
    bool m_filter = false;
    int32_t m_textureWidth = 0, m_textureHeight = 0;
    std::vector<FreeRect> m_freeRects;
    FontFace* m_face = nullptr; // not owned
};

} // namespace hgexFonts
