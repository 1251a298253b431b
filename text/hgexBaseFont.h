#pragma once

#include "core/LivenessFlag.h"
#include "resources/ResourceFwd.h"
#include "text/hgexBaseFontParams.h"

#include <cstdint>
#include <memory>

namespace hgexFonts
{
class CFontSymbolMap;
class CTextLayoutBuilder;
class CTextLayoutWrapper;
class CTextRenderer;
class CTextRendererEx;
class FontFace;
} // namespace hgexFonts

// A font: one TrueType face at one pixel size and style, with its symbol map (glyphs, glyph texture and
// parameter block), the layout builder and wrapper its texts are laid out with, and its renderers.
// Built by the "fontx" resource type; texts keep it as Resources::Lent, which learns of its destruction through its
// liveness flag. Main thread only.
class hgexBaseFont : public hgexBaseFontParams, public LivenessTracked
{
  public:
    hgexBaseFont();
    ~hgexBaseFont() override;

    /// Binds the face of the raw file resource `resource` at `size` pixels with the style bits (1 bold,
    /// 2 italic, 4 stroke); nothing when that face is already bound. The face key names it in the log;
    /// a face that cannot be made leaves the font without glyphs.
    void SetFace(Resources::ResourceId resource, int32_t size, uint32_t style);
    /// Null before the first SetFace.
    const hgexFonts::FontFace* GetFace() const
    {
        return m_face.get();
    }
    /// True when a FreeType face is bound.
    bool HasFace() const;

    /// True wraps lines between words, false between characters.
    void SetWrapping(bool wrapping);
    bool GetWrapping() const
    {
        return m_wrapping;
    }
    /// The glyph texture's filter flag; a change makes the texture anew.
    void SetFilter(bool filter);
    bool GetFilter() const;

    hgexFonts::FontParams& GetParams() override;
    const hgexFonts::FontParams& GetParams() const override;

    hgexFonts::CFontSymbolMap& GetSymbolMap()
    {
        return *m_map;
    }
    hgexFonts::CTextLayoutBuilder& GetLayoutBuilder()
    {
        return *m_builder;
    }
    hgexFonts::CTextLayoutWrapper& GetLayoutWrapper()
    {
        return *m_wrapper;
    }
    hgexFonts::CTextRenderer& GetRenderer()
    {
        return *m_renderer;
    }
    hgexFonts::CTextRendererEx& GetRendererEx()
    {
        return *m_rendererEx;
    }

  private:
    std::unique_ptr<hgexFonts::CFontSymbolMap> m_map;
    std::unique_ptr<hgexFonts::CTextLayoutBuilder> m_builder;
    std::unique_ptr<hgexFonts::CTextLayoutWrapper> m_wrapper;
    std::unique_ptr<hgexFonts::CTextRenderer> m_renderer;
    std::unique_ptr<hgexFonts::CTextRendererEx> m_rendererEx;
    bool m_wrapping = true;
    std::unique_ptr<hgexFonts::FontFace> m_face;
};
