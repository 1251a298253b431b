#pragma once

#include "resources/Lent.h"
#include "text/FontParams.h"
#include "text/LayoutBlock.h"
#include "text/hgexBaseFontParams.h"
#include "text/hgexString.h"

#include <cstdint>

class hgexBaseFont;

namespace hgexFonts
{
class CFontSymbolMap;
}

// A string laid out with a font: the raw layout of its whole text, and a fitted copy wrapped to the
// layout box's width (word wrap) and cut at its height (clip to height). The text's own parameter block
// starts as a copy of the font's. Measures are in pixels; without a font a text measures 0 x 0. A font released
// while the text holds it leaves the text without font (and its layouts, which pointed into the font's glyphs):
// it measures 0 x 0 and draws nothing until given a font anew. Main thread only.
class hgexBaseText : public hgexString, public hgexBaseFontParams
{
  public:
    hgexBaseText();
    ~hgexBaseText() override;

    /// Not owned: usually a "fontx" resource's. Null clears the font.
    virtual void SetFont(hgexBaseFont* font);
    /// Null without a font, or once the font was destroyed.
    hgexBaseFont* GetBaseFont() const
    {
        return m_font.Get();
    }

    // Flow flags. The first two lay the text out again, the last two fit the layout again.
    void SetLiteralLineBreaks(bool on);
    void SetMultiline(bool on);
    void SetWordWrap(bool on);
    void SetClipToHeight(bool on);
    bool GetLiteralLineBreaks() const
    {
        return m_literalLineBreaks;
    }
    bool GetMultiline() const
    {
        return m_multiline;
    }
    bool GetWordWrap() const
    {
        return m_wordWrap;
    }
    bool GetClipToHeight() const
    {
        return m_clipToHeight;
    }

    /// The layout box in pixels; a change of more than 2^-23 fits the layout again.
    void SetBoxSize(float width, float height);
    float GetBoxWidth() const
    {
        return m_boxWidth;
    }
    float GetBoxHeight() const
    {
        return m_boxHeight;
    }

    /// Flag words of the text block in the drawing rectangle and of each line in the block
    /// ("RIGHT" 2, "CENTER" 4, "BOTTOM" 32, "MIDDLE" 64; 0 is left and top).
    int32_t GetTextAlignment() const
    {
        return m_textAlignment;
    }
    void SetTextAlignment(int32_t flags)
    {
        m_textAlignment = flags;
    }
    int32_t GetLineAlignment() const
    {
        return m_lineAlignment;
    }
    void SetLineAlignment(int32_t flags)
    {
        m_lineAlignment = flags;
    }

    /// The drawn layout (fitted with word wrap, else raw) in pixels.
    float GetMeasuredWidth() const
    {
        return m_font.IsLost() ? 0.0f : m_measuredWidth;
    }
    float GetMeasuredHeight() const
    {
        return m_font.IsLost() ? 0.0f : m_measuredHeight;
    }
    /// Its root's raw (unscaled) size.
    float GetRawWidth() const
    {
        return m_font.IsLost() ? 0.0f : m_rawWidth;
    }
    float GetRawHeight() const
    {
        return m_font.IsLost() ? 0.0f : m_rawHeight;
    }

    /// The layout of the whole text and the fitted copy; null when there is none.
    const hgexFonts::Layout::Block* GetRawLayout() const
    {
        return m_font.IsLost() ? nullptr : m_rawLayout.get();
    }
    const hgexFonts::Layout::Block* GetFittedLayout() const
    {
        return m_font.IsLost() ? nullptr : m_fittedLayout.get();
    }

    hgexFonts::FontParams& GetParams() override
    {
        return m_params;
    }
    const hgexFonts::FontParams& GetParams() const override
    {
        return m_params;
    }

  protected:
    void OnStringChanged() override
    {
        PrepareGlyphs();
    }
    void OnParamsChanged() override
    {
        PrepareGlyphs();
    }

    /// The font; once it was destroyed, null, and the text forgets it with everything taken from it.
    hgexBaseFont* LiveFont();
    /// Rasterises what the font lacks of the text, then lays it out again.
    virtual void PrepareGlyphs();
    /// Builds the raw layout anew, then fits it again.
    virtual void Relayout();
    /// Makes the fitted copy of the raw layout anew.
    virtual void RebuildLayout();
    /// Takes the measures of the layout that is drawn.
    virtual void UpdateMetrics();

    /// The layout that is drawn: fitted with word wrap, else raw.
    hgexFonts::Layout::Block* DrawnLayout() const
    {
        return m_wordWrap ? m_fittedLayout.get() : m_rawLayout.get();
    }

  private:
    void Fit();
    /// Stores a changed flag and calls `then` (virtually).
    void ChangeFlag(bool& flag, bool on, void (hgexBaseText::*then)());

    bool m_literalLineBreaks = false;
    bool m_multiline = true;
    bool m_wordWrap = false;
    bool m_clipToHeight = false;
    float m_rawWidth = 0.0f, m_rawHeight = 0.0f;
    float m_measuredWidth = 0.0f, m_measuredHeight = 0.0f;
    float m_boxWidth = 0.0f, m_boxHeight = 0.0f;
    int32_t m_textAlignment = 0;
    int32_t m_lineAlignment = 0;
    Resources::Lent<hgexBaseFont> m_font;
    hgexFonts::CFontSymbolMap* m_map = nullptr; // the font's, not owned: valid while m_font is
    hgexFonts::Layout::BlockPtr m_rawLayout;
    hgexFonts::Layout::BlockPtr m_fittedLayout;
    hgexFonts::FontParams m_params;
};
