/*
 * Resolves a consumer's parameters: its own block first, then its symbol map's, then the default.
 */
#include "text/CFontContextConsumer.h"

#include "text/CFontSymbolMap.h"

namespace hgexFonts
{

const FontParams& CFontParamsConsumer::GetParams() const
{
    if (m_params)
        return *m_params;
    return m_map ? m_map->GetParams() : FontParams::Default();
}

} // namespace hgexFonts
