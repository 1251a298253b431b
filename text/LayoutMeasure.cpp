/*
 * Turns raw block metrics into floored pixel sizes using a font's parameters.
 */
#include "text/LayoutMeasure.h"

#include "text/LayoutBlock.h"

#include <cmath>

namespace hgexFonts
{

float GetBlockWidth(const Layout::Block& block, const FontParams& params)
{
    // Tracking counts once per symbol: raw width 100 with 5 symbols, tracking 1 and factor 1.5
    // gives floor(105 x 1.5) = 157.
    return std::floor((block.Width() + float(block.GetSymbolCount()) * params.tracking) * params.horizontalFactor);
}

float GetBlockHeight(const Layout::Block& block, const FontParams& params)
{
    // Paragraphs and texts go by line count, so 4 lines at line height 18 give 72.
    if (block.GetKind() >= Layout::Block::kParagraph)
        return std::floor(float(block.GetLineCount()) * params.lineHeight);
    return std::floor(block.Height() * params.verticalFactor);
}

void MeasureBlock(const Layout::Block& block, const FontParams& params, float& width, float& height)
{
    width = GetBlockWidth(block, params);
    height = GetBlockHeight(block, params);
}

bool IsBlockEmpty(const Layout::Block& block)
{
    return std::fabs(block.Width()) <= kFontEpsilon || std::fabs(block.Height()) <= kFontEpsilon;
}

} // namespace hgexFonts
