#pragma once

#include "text/GlyphInfo.h"

#include <array>
#include <memory>

namespace hgexFonts
{
namespace FontSymbolMapStrategy
{

template <int Version> class CStrategy;

// The glyph table of a font: 256 pages of 256 records, the high byte of a 16-bit code unit choosing the
// page and the low byte the entry. Pages and records are made on first use and live as long as the
// table, so a record's address never changes.
template <> class CStrategy<1>
{
  public:
    /// The record of `code`, rasterised or not; null when none was ever made.
    GlyphInfo* FindRecord(char16_t code) const
    {
        const Page* page = m_pages[code >> 8].get();
        return page ? (*page)[code & 0xFF].get() : nullptr;
    }

    /// The record of `code`, made (all zero) with its page when missing.
    GlyphInfo* CreateGlyph(char16_t code)
    {
        std::unique_ptr<Page>& page = m_pages[code >> 8];
        if (!page)
            page = std::make_unique<Page>();
        std::unique_ptr<GlyphInfo>& record = (*page)[code & 0xFF];
        if (!record)
            record = std::make_unique<GlyphInfo>();
        return record.get();
    }

    /// Calls `visit` with every record.
    template <class F> void ForEachRecord(F visit)
    {
        for (std::unique_ptr<Page>& page : m_pages)
            if (page)
                for (std::unique_ptr<GlyphInfo>& record : *page)
                    if (record)
                        visit(*record);
    }

  private:
    using Page = std::array<std::unique_ptr<GlyphInfo>, 256>;
    std::array<std::unique_ptr<Page>, 256> m_pages;
};

} // namespace FontSymbolMapStrategy

// The lookups every symbol map offers over its table.
template <class Strategy> class CFontSymbolMapBase : public Strategy
{
  public:
    /// The glyph of `code` when it has been rasterised; null otherwise.
    const GlyphInfo* GetGlyph(char16_t code) const
    {
        const GlyphInfo* record = this->FindRecord(code);
        return record && record->rasterised ? record : nullptr;
    }
};

} // namespace hgexFonts
