#pragma once

#include "text/FontParams.h"

// Everything that owns a font parameter block: fonts (their symbol map's block) and texts (their own).
// The setters ignore changes within 2^-23 and otherwise recompute the derived values and tell the owner.
class hgexBaseFontParams
{
  public:
    hgexBaseFontParams() = default;
    hgexBaseFontParams(const hgexBaseFontParams&) = delete;
    hgexBaseFontParams& operator=(const hgexBaseFontParams&) = delete;
    virtual ~hgexBaseFontParams() = default;

    virtual hgexFonts::FontParams& GetParams() = 0;
    virtual const hgexFonts::FontParams& GetParams() const = 0;

    void SetSpacing(float spacing);
    void SetTracking(float tracking);
    void SetScale(float scale);
    void SetProportion(float proportion);

    float GetSpacing() const
    {
        return GetParams().spacing;
    }
    float GetTracking() const
    {
        return GetParams().tracking;
    }
    float GetScale() const
    {
        return GetParams().scale;
    }
    float GetProportion() const
    {
        return GetParams().proportion;
    }

  protected:
    /// After a real change of the block through the setters.
    virtual void OnParamsChanged()
    {
    }

  private:
    void Change(float hgexFonts::FontParams::*field, float value);
};
