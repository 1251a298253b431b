#pragma once

#include "text/CFontContextConsumer.h"
#include "text/LayoutBlock.h"

#include <cstdint>

namespace hgexFonts
{

// Fits a copy of a text's layout into its box: lines too wide for the wrap width are broken into more
// lines (by whole words, or by characters), and lines below the clip height are cut away.
class CTextLayoutWrapper : public CFontParamsConsumer
{
  public:
    enum class Mode : int32_t
    {
        Words = 0,
        Characters = 1
    };

    void SetMode(Mode mode)
    {
        m_mode = mode;
    }
    Mode GetMode() const
    {
        return m_mode;
    }
    /// The holder of the root to fit; not owned, null for none.
    void SetHolder(Layout::BlockPtr* holder)
    {
        m_holder = holder;
    }

    /// Wraps to `wrapWidth` and clips to `clipHeight` (pixels; 0 or less leaves that step out).
    /// Nothing without holder, tree or symbol map.
    void Fit(float wrapWidth, float clipHeight);

  private:
    void WrapAll(Layout::Block& root, float width);
    void WrapParagraph(Layout::Block& paragraph, float width);
    void SplitLine(Layout::Block& line, float width, float measured);
    void MoveTrailingWords(Layout::Block& line, float limit);
    void SplitTrailingWord(Layout::Block& line, float limit);
    void ClipHeight(Layout::Block& root, float height);

    Layout::BlockPtr* m_holder = nullptr; // not owned
    Mode m_mode = Mode::Words;
};

} // namespace hgexFonts
