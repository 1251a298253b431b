#pragma once

#include "text/FontParams.h"

namespace hgexFonts
{
namespace Layout
{
class Block;
}

/// Pixels across: floor((raw width + symbols x tracking) x horizontal factor).
float GetBlockWidth(const Layout::Block& block, const FontParams& params);
/// Pixels down: a symbol, word or line by its raw height x vertical factor, a paragraph or text by its
/// line count x line height; floored.
float GetBlockHeight(const Layout::Block& block, const FontParams& params);
void MeasureBlock(const Layout::Block& block, const FontParams& params, float& width, float& height);
/// Raw width or raw height within 2^-23 of zero.
bool IsBlockEmpty(const Layout::Block& block);

} // namespace hgexFonts
