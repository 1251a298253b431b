#pragma once

namespace hgexFonts
{

// The measures a font lends its texts: the face's pixel size and the four author-set factors, with the
// values derived from them (recomputed by Update whenever one of the first five changes).
struct FontParams
{
    float size = 1.0f;       // face pixel size
    float spacing = 1.0f;    // line spacing factor
    float tracking = 0.0f;   // extra advance per symbol, in unscaled pixels
    float scale = 1.0f;      // horizontal stretch
    float proportion = 1.0f; // overall scale

    float horizontalFactor = 1.0f; // scale x proportion
    float verticalFactor = 1.0f;   // proportion
    float scaledSize = 1.0f;       // floor(proportion x size): the baseline below a line's top
    float lineHeight = 1.0f;       // floor(proportion x size x spacing)

    FontParams()
    {
        Update();
    }

    void Update();
    /// Back to the defaults 1, 1, 0, 1, 1.
    void Reset()
    {
        *this = FontParams();
    }

    /// The shared block of renderers that have neither their own nor a font's.
    static const FontParams& Default();
};

/// Float changes smaller than this count as no change.
constexpr float kFontEpsilon = 1.1920929e-7f;

} // namespace hgexFonts
