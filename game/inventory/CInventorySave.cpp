// The saved inventory: the settings section "inventory" with "items" (one entry per held item, in row order: "item",
// "variant" and "count") and "scroll" (the window's "first" and "last").
#include "game/inventory/CInventory.h"

#include "core/CParamValue.h"
#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/SettingsSection.h"

#include <algorithm>

namespace
{
const char* const kChannel = "inventory";

struct Keys
{
    Name section{"inventory"};
    Name items{"items"};
    Name scroll{"scroll"};
    Name item{"item"};
    Name variant{"variant"};
    Name count{"count"};
    Name first{"first"};
    Name last{"last"};
};

const Keys& K()
{
    static const Keys keys;
    return keys;
}
} // namespace

bool CInventory::Save()
{
    Settings::Section* section = CSettingsManager::Instance()->ObtainSection(K().section, Settings::USER);
    if (!section)
        return false;
    ParamValueArray items;
    for (const Inventory::SlotPtr& slot : m_slots)
    {
        const CInventoryItemControllerPtr& controller = slot->GetController();
        if (!controller)
            continue;
        const CItem* item = controller->GetItem();
        ParamMap entry;
        entry[K().item].SetName(item ? item->GetId() : Name());
        entry[K().variant].SetName(item ? item->GetVariantName() : Name());
        entry[K().count].SetUnsigned(controller->GetCount());
        items.emplace_back();
        items.back().SetParams(entry);
    }
    section->SetArray(K().items, items);
    ParamMap scroll;
    scroll[K().first].SetUnsigned(static_cast<uint32_t>(m_first));
    scroll[K().last].SetUnsigned(static_cast<uint32_t>(m_last));
    section->SetParams(K().scroll, scroll);
    return true;
}

bool CInventory::Load()
{
    Clear();
    Settings::Section* section = CSettingsManager::Instance()->FindSection(K().section, Settings::CURRENT);
    if (!section)
        return false;

    // The section comes from the player's profile file: whatever is damaged is skipped, the rest loads.
    if (const CParamValue* items = section->GetParam(K().items))
    {
        const ParamValueArray* entries = items->TryGet<ParamValueArray>();
        if (!entries)
            LogPrint(LOG_WARN, kChannel, "Saved inventory: \"items\" is not an array; skipped");
        else
        {
            const ParamValueArray copy = *entries; // restoring may touch the settings
            for (const CParamValue& value : copy)
            {
                const ParamMap* entry = value.TryGet<ParamMap>();
                if (!entry)
                {
                    LogPrint(LOG_WARN, kChannel,
                             "Saved inventory: an entry of \"items\" is not a parameter map; skipped");
                    continue;
                }
                Name item;
                uint32_t count = 0;
                if (!GetTypedParam(*entry, K().item, item) || !GetTypedParam(*entry, K().count, count))
                    continue;
                // An item saved without a variant has none to write (an empty name is not kept in the file): it
                // comes back with its inventory variant rather than not at all.
                Name variant;
                GetTypedParam(*entry, K().variant, variant);
                RestoreItem(item, variant, count);
            }
        }
    }

    int64_t first = 0;
    if (const CParamValue* scroll = section->GetParam(K().scroll))
    {
        const ParamMap* window = scroll->TryGet<ParamMap>();
        uint32_t savedFirst = 0;
        uint32_t savedLast = 0;
        if (!window)
            LogPrint(LOG_WARN, kChannel, "Saved inventory: \"scroll\" is not a parameter map; skipped");
        else if (GetTypedParam(*window, K().first, savedFirst) && GetTypedParam(*window, K().last, savedLast))
            first = savedFirst;
    }
    // The last index follows from the first; a first beyond the row is brought back into it.
    m_first = static_cast<int32_t>(std::min<int64_t>(first, INT32_MAX));
    m_visible = 0;
    UpdateVisibleCount();
    Scroll(0);
    return true;
}
