#pragma once

#include "text/CTextRenderer.h"
#include "text/hgexBaseText.h"

struct hgeRect;

// The text object every widget, scene object and game panel shows text with: a laid-out string drawn
// with a colour, blend mode and depth (its style) into a rectangle, by its text and line alignments.
class hgexText : public hgexBaseText, public hgexFonts::TextStyle
{
  public:
    /// Also takes the font's default colour, blend mode and depth (from its plain renderer).
    void SetFont(hgexBaseFont* font) override;
    hgexBaseFont* GetFont() const
    {
        return GetBaseFont();
    }

    /// Lays the text out in the rectangle's size (the box) and draws it there; nothing without a font.
    void Render(const hgeRect& rect);
    /// The same turned by `angle` radians about the text block's centre.
    void RenderRotated(const hgeRect& rect, float angle);
    void RenderInRect(float x, float y, float width, float height);
};
