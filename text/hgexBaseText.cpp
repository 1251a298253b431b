/*
 * Keeps a text's raw and fitted layouts in step with its font, flags and box. SetFont and
 * PrepareGlyphs rasterise missing glyphs and call Relayout. Relayout builds the raw layout with
 * the font's builder, and RebuildLayout clones it and has Fit wrap or clip the clone.
 * UpdateMetrics then measures whichever layout is drawn. Each step first goes through LiveFont,
 * which forgets the font, map, layouts and measures once the font is reported lost.
 */
#include "text/hgexBaseText.h"

#include "text/CFontSymbolMap.h"
#include "text/CTextLayoutBuilder.h"
#include "text/CTextLayoutWrapper.h"
#include "text/CTrueTypeFontRenderer.h"
#include "text/LayoutMeasure.h"
#include "text/hgexBaseFont.h"

#include <cmath>

hgexBaseText::hgexBaseText() = default;

hgexBaseText::~hgexBaseText()
{
    m_fittedLayout.reset();
    m_rawLayout.reset();
}

hgexBaseFont* hgexBaseText::LiveFont()
{
    if (!m_font.IsLost())
        return m_font.Get();
    m_font.Get(); // its one report
    m_font = {};
    m_map = nullptr;
    m_fittedLayout.reset();
    m_rawLayout.reset();
    m_rawWidth = m_rawHeight = m_measuredWidth = m_measuredHeight = 0.0f;
    return nullptr;
}

void hgexBaseText::SetFont(hgexBaseFont* font)
{
    // Comparing with LiveFont rather than the stored handle forgets a destroyed font first, so
    // SetFont(nullptr) after the loss returns here with everything already cleared.
    if (font == LiveFont())
        return;
    // The text's own block restarts from the new font's block; with no font it keeps its reset
    // values.
    m_params.Reset();
    m_font = font;
    m_map = font ? &font->GetSymbolMap() : nullptr;
    if (m_map)
    {
        m_params = m_map->GetParams();
        hgexFonts::CTrueTypeFontRenderer::Instance()->PrepareGlyphs(m_map, GetText());
    }
    Relayout();
}

void hgexBaseText::SetLiteralLineBreaks(bool on)
{
    ChangeFlag(m_literalLineBreaks, on, &hgexBaseText::Relayout);
}

void hgexBaseText::SetMultiline(bool on)
{
    ChangeFlag(m_multiline, on, &hgexBaseText::Relayout);
}

// Fitting again, not only measuring: the box may have been set while the flag was off.
void hgexBaseText::SetWordWrap(bool on)
{
    ChangeFlag(m_wordWrap, on, &hgexBaseText::RebuildLayout);
}

void hgexBaseText::SetClipToHeight(bool on)
{
    ChangeFlag(m_clipToHeight, on, &hgexBaseText::RebuildLayout);
}

void hgexBaseText::ChangeFlag(bool& flag, bool on, void (hgexBaseText::*then)())
{
    if (on == flag)
        return;
    flag = on;
    (this->*then)();
}

void hgexBaseText::SetBoxSize(float width, float height)
{
    // Both sizes must be within kFontEpsilon to skip. For example, 100 x 40 to 100.5 x 40 fits
    // again.
    if (std::fabs(width - m_boxWidth) <= hgexFonts::kFontEpsilon &&
        std::fabs(height - m_boxHeight) <= hgexFonts::kFontEpsilon)
        return;
    m_boxWidth = width;
    m_boxHeight = height;
    RebuildLayout();
}

void hgexBaseText::PrepareGlyphs()
{
    if (LiveFont())
        hgexFonts::CTrueTypeFontRenderer::Instance()->PrepareGlyphs(m_map, GetText());
    Relayout();
}

void hgexBaseText::Relayout()
{
    hgexBaseFont* font = LiveFont();
    m_fittedLayout.reset();
    m_rawLayout.reset();
    if (!font || !m_map)
    {
        m_rawWidth = m_rawHeight = m_measuredWidth = m_measuredHeight = 0.0f;
        return;
    }
    hgexFonts::CTextLayoutBuilder& builder = font->GetLayoutBuilder();
    // The builder belongs to the font and serves all its texts, so it is pointed at this text's
    // holder only for this Build and detached right after.
    builder.SetHolder(&m_rawLayout);
    builder.SetLiteralLineBreaks(m_literalLineBreaks);
    builder.SetMultiline(m_multiline);
    builder.Build(ptrdiff_t(GetText().size()), GetText().c_str());
    builder.SetHolder(nullptr);
    // Build may leave no root; the raw tree is measured here, before the fitted copy is cloned
    // from it.
    if (m_rawLayout)
        m_rawLayout->MeasureIfDirty();
    RebuildLayout();
}

void hgexBaseText::RebuildLayout()
{
    // Called only to forget a destroyed font; that also empties the raw layout, so nothing is
    // cloned.
    LiveFont();
    m_fittedLayout.reset();
    if (m_rawLayout)
    {
        m_fittedLayout.reset(hgexFonts::Layout::CloneTree(*m_rawLayout));
        // Without either flag the clone stays as built; DrawnLayout uses it only when word wrap is
        // on anyway.
        if (m_wordWrap || m_clipToHeight)
            Fit();
    }
    UpdateMetrics();
}

void hgexBaseText::Fit()
{
    hgexBaseFont* font = LiveFont();
    // A box that is 0 or less in both directions constrains nothing, so the clone is left as
    // cloned.
    if (!font || (m_boxWidth <= 0.0f && m_boxHeight <= 0.0f))
        return;
    hgexFonts::CTextLayoutWrapper& wrapper = font->GetLayoutWrapper();
    wrapper.SetParams(&m_params);
    wrapper.SetHolder(&m_fittedLayout);
    // The width counts only with word wrap and the height only with clip to height; the other is
    // passed as 0.
    wrapper.Fit(m_wordWrap ? m_boxWidth : 0.0f, m_clipToHeight ? m_boxHeight : 0.0f);
    wrapper.SetHolder(nullptr);
    wrapper.SetParams(nullptr);
}

void hgexBaseText::UpdateMetrics()
{
    // Without a font the measures keep what Relayout or LiveFont last set, which is 0 after a
    // loss.
    if (!LiveFont() || !m_map)
        return;
    const hgexFonts::Layout::Block* root = DrawnLayout();
    // Raw sizes come from the root itself; the measured ones come from MeasureBlock with this
    // text's own parameter block, so the two can differ.
    m_rawWidth = root ? root->Width() : 0.0f;
    m_rawHeight = root ? root->Height() : 0.0f;
    m_measuredWidth = m_measuredHeight = 0.0f;
    if (root)
        hgexFonts::MeasureBlock(*root, m_params, m_measuredWidth, m_measuredHeight);
}
