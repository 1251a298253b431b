/*
 * Lets headers refer to text types by pointer or reference without their definitions: the hgex
 * classes in the global namespace, the font machinery in hgexFonts, and the layout blocks in its
 * nested Layout namespace.
 */
#pragma once

// Forward declarations of the text module.
class hgexString;
class hgexBaseFontParams;
class hgexBaseFont;
class hgexFont;
class hgexBaseText;
class hgexText;

namespace hgexFonts
{
struct FontParams;
struct GlyphInfo;
struct TextAlignment;
class FontFace;
class FreeTypeLibrary;
class CFontSymbolMap;
class CFontContextConsumer;
class CFontParamsConsumer;
class CTextLayoutBuilder;
class CTextLayoutWrapper;
class CTextRenderer;
class CTextRendererEx;
class CTrueTypeFontRenderer;
namespace Layout
{
class Block;
class BlockText;
class BlockParagraph;
class BlockLine;
class BlockSymbols;
class BlockSymbol;
} // namespace Layout
} // namespace hgexFonts
