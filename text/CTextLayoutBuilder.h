#pragma once

#include "text/CFontContextConsumer.h"
#include "text/LayoutBlock.h"
#include "text/TextAnalyzer.h"

#include <cstddef>

namespace hgexFonts
{

// Builds the layout tree of a text with one font: every blank run and every symbol run becomes a word,
// a line break starts a new paragraph (n breaks in a row leave n - 1 empty lines between). Characters
// without a glyph in the symbol map are left out.
class CTextLayoutBuilder : public CFontContextConsumer, public TextAnalyzer::Callback
{
  public:
    /// The holder of the root to fill; not owned, null for none.
    void SetHolder(Layout::BlockPtr* holder)
    {
        m_holder = holder;
    }
    /// On: line-break characters are looked up as glyphs like any other.
    void SetLiteralLineBreaks(bool on)
    {
        m_literalLineBreaks = on;
    }
    /// Off: the text ends at its first line break.
    void SetMultiline(bool on)
    {
        m_multiline = on;
    }

    /// Lays out `length` code units of `text` (up to a zero unit for 0 or less) into the holder's tree,
    /// making the root with the first token. Nothing without a symbol map or holder.
    void Build(ptrdiff_t length, const char16_t* text);

    bool OnToken(const TextAnalyzer::Token& token) override;

  private:
    Layout::Block* EnsureRoot();
    void AddSymbols(size_t start, size_t end);
    void AddLineBreaks(ptrdiff_t count);
    void AppendNew(Layout::Block& parent, Layout::Block* block);

    Layout::BlockPtr* m_holder = nullptr; // not owned
    const char16_t* m_text = nullptr;     // the text being built, during Build
    bool m_literalLineBreaks = false;
    bool m_multiline = true;
};

} // namespace hgexFonts
