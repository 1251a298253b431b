/*
 * Derives a font's measures from its size and factors.
 */
#include "text/FontParams.h"

#include <cmath>

namespace hgexFonts
{

void FontParams::Update()
{
    horizontalFactor = scale * proportion;
    verticalFactor = proportion;
    // E.g. proportion 1.5 and size 11 give 16.
    scaledSize = std::floor(proportion * size);
    lineHeight = std::floor(proportion * size * spacing);
}

const FontParams& FontParams::Default()
{
    static const FontParams params;
    return params;
}

} // namespace hgexFonts
