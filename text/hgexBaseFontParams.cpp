/*
 * Implements the four float setters through one helper that writes the chosen field of whatever
 * block GetParams returns, recomputes the derived values with Update, then calls OnParamsChanged.
 */
#include "text/hgexBaseFontParams.h"

#include <cmath>

void hgexBaseFontParams::SetSpacing(float spacing)
{
    Change(&hgexFonts::FontParams::spacing, spacing);
}

void hgexBaseFontParams::SetTracking(float tracking)
{
    Change(&hgexFonts::FontParams::tracking, tracking);
}

void hgexBaseFontParams::SetScale(float scale)
{
    Change(&hgexFonts::FontParams::scale, scale);
}

void hgexBaseFontParams::SetProportion(float proportion)
{
    Change(&hgexFonts::FontParams::proportion, proportion);
}

void hgexBaseFontParams::Change(float hgexFonts::FontParams::*field, float value)
{
    hgexFonts::FontParams& params = GetParams();
    // A change within kFontEpsilon counts as none: no write, no Update, no notification.
    if (std::fabs(params.*field - value) <= hgexFonts::kFontEpsilon)
        return;
    params.*field = value;
    params.Update();
    OnParamsChanged();
}
