#pragma once

#include "text/FontParams.h"

namespace hgexFonts
{

class CFontSymbolMap;

// The base of everything that works on one font's symbol map: its layout builder, wrapper and renderers.
class CFontContextConsumer
{
  public:
    CFontContextConsumer() = default;
    CFontContextConsumer(const CFontContextConsumer&) = delete;
    CFontContextConsumer& operator=(const CFontContextConsumer&) = delete;
    virtual ~CFontContextConsumer() = default;

    /// Not owned; null for none.
    void SetContext(CFontSymbolMap* map)
    {
        m_map = map;
        OnContextChanged();
    }
    CFontSymbolMap* GetContext() const
    {
        return m_map;
    }

  protected:
    virtual void OnContextChanged()
    {
    }

    CFontSymbolMap* m_map = nullptr; // not owned
};

// A consumer that measures with a parameter block: its own (a text's, set before each use), else its
// symbol map's, else the shared default block.
class CFontParamsConsumer : public CFontContextConsumer
{
  public:
    /// Not owned; null for none.
    void SetParams(const FontParams* params)
    {
        m_params = params;
    }
    const FontParams& GetParams() const;

  private:
    const FontParams* m_params = nullptr; // not owned
};

} // namespace hgexFonts
