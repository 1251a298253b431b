/*
 * Draws a text through its font's extended renderer. Each render sets the box from the rectangle,
 * which may fit the layout again. The renderer gets this text's parameter block and style, draws
 * the text's drawn layout with its alignments, and has its parameter block cleared afterwards.
 */
#include "text/hgexText.h"

#include "render/hgeSprite.h"
#include "text/CTextRendererEx.h"
#include "text/TextAlignment.h"
#include "text/hgexBaseFont.h"

void hgexText::SetFont(hgexBaseFont* font)
{
    if (font == GetFont())
        return;
    hgexBaseText::SetFont(font);
    if (font)
        static_cast<hgexFonts::TextStyle&>(*this) = font->GetRenderer();
}

void hgexText::Render(const hgeRect& rect)
{
    RenderRotated(rect, 0.0f);
}

void hgexText::RenderRotated(const hgeRect& rect, float angle)
{
    hgexBaseFont* font = LiveFont();
    if (!font)
        return;
    hgexFonts::TextAlignment alignment;
    alignment.SetText(GetTextAlignment());
    alignment.SetLine(GetLineAlignment());
    SetBoxSize(rect.x2 - rect.x1, rect.y2 - rect.y1);
    hgexFonts::CTextRendererEx& renderer = font->GetRendererEx();
    renderer.SetParams(&GetParams());
    static_cast<hgexFonts::TextStyle&>(renderer) = *this;
    if (hgexFonts::Layout::Block* layout = DrawnLayout())
        renderer.Render(*layout, rect, alignment, angle);
    renderer.SetParams(nullptr);
}

void hgexText::RenderInRect(float x, float y, float width, float height)
{
    hgeRect rect;
    rect.x1 = x;
    rect.y1 = y;
    rect.x2 = x + width;
    rect.y2 = y + height;
    rect.bClean = false;
    Render(rect);
}
