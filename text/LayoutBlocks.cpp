/*
 * Fills in the per-type parts of the layout blocks: how each kind accumulates its children, what
 * symbols and words keep beside their links, and where symbol and line counts are taken.
 */
#include "text/LayoutBlocks.h"

#include "text/GlyphInfo.h"

namespace hgexFonts
{
namespace Layout
{

void BlockSymbol::Recalculate()
{
    // A symbol without a glyph measures 0 by 0.
    m_width = m_glyph ? m_glyph->advanceXF : 0.0f;
    m_height = m_glyph ? m_glyph->heightF : 0.0f;
    m_top = m_glyph ? m_glyph->topF : 0.0f;
}

void BlockSymbol::Reinitialize()
{
    Block::Reinitialize();
    m_glyph = nullptr;
}

void BlockSymbol::CopyFrom(const BlockSymbol& from)
{
    CopyMetrics(from);
    m_glyph = from.m_glyph;
}

void BlockSymbols::ClearChildren()
{
    Block::ClearChildren();
    m_glyphs.clear();
}

void BlockSymbols::Recalculate()
{
    // The glyph list is rebuilt after the children are measured, in their order, so it matches
    // them after any edit.
    Block::Recalculate();
    m_glyphs.clear();
    for (const Block* child = FirstChild(); child; child = child->Next())
        m_glyphs.push_back(static_cast<const BlockSymbol*>(child)->GetGlyph());
}

int32_t BlockSymbols::GetSymbolCount() const
{
    return int32_t(ChildCount());
}

void BlockSymbols::Accumulate(const Block& child)
{
    AddBeside(child);
}

void BlockSymbols::Reinitialize()
{
    Block::Reinitialize();
    m_glyphs.clear();
}

void BlockSymbols::CopyFrom(const BlockSymbols& from)
{
    CopyMetrics(from);
    // Children are not copied here; CloneTree attaches them, and its measure then rebuilds this
    // list.
    m_glyphs = from.m_glyphs;
}

void BlockLine::Accumulate(const Block& child)
{
    AddBeside(child);
}

int32_t BlockParagraph::GetLineCount() const
{
    return int32_t(ChildCount());
}

void BlockParagraph::Accumulate(const Block& child)
{
    AddBelow(child);
}

void BlockText::Accumulate(const Block& child)
{
    AddBelow(child);
}

} // namespace Layout
} // namespace hgexFonts
