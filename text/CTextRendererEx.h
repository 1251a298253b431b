#pragma once

#include "text/CTextRenderer.h"
#include "text/TextAlignment.h"

struct hgeRect;

namespace hgexFonts
{
namespace Layout
{
class Block;
}

// Draws a layout tree: one textured quad per visible glyph, one quad batch of the graphics device per
// line (continued in the next batch when the current one runs out of room), placed by the text and line
// alignments and turned by an angle about the text block's centre.
class CTextRendererEx : public CTextRenderer
{
  public:
    /// `angle` in radians. Measures the root when dirty; nothing for an empty tree.
    void Render(Layout::Block& root, const hgeRect& rect, const TextAlignment& alignment, float angle);
};

} // namespace hgexFonts
