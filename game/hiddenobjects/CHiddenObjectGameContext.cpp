/*
 * Stores one location's hidden-object progress as settings keys. Load resets, then reads the
 * complete flag and the selected and collected name sets from the merged settings view. Save
 * writes them into the user domain. Load also fixes the fresh and has-selection flags; later edits
 * to the sets or the complete flag do not change them.
 */
#include "game/hiddenobjects/CHiddenObjectGameContext.h"

#include "core/CParamValue.h"
#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"

namespace
{
// Key names are function-local statics, built once on first use and shared by Load and Save.
const Name& CompleteKey()
{
    static const Name key("ho-complete");
    return key;
}
const Name& SelectedKey()
{
    static const Name key("ho-selected");
    return key;
}
const Name& CollectedKey()
{
    static const Name key("ho-collected");
    return key;
}

void ReadNames(const Settings::Section& section, Name key, CHiddenObjectGameContext::Names& names)
{
    // A missing key, or a value that is not an array, leaves the set as it was. After Reset in
    // Load, that means empty.
    const CParamValue* value = section.GetParam(key);
    const ParamValueArray* array = value ? value->TryGet<ParamValueArray>() : nullptr;
    if (!array)
        return;
    for (const CParamValue& element : *array)
        if (const Name* name = element.TryGet<Name>())
            names.insert(*name);
}

void WriteNames(Settings::Section& section, Name key, const CHiddenObjectGameContext::Names& names)
{
    // Erasing first replaces the old array outright. Elements are written in set order, so no name
    // appears twice.
    section.EraseParam(key);
    ParamValueArray array;
    for (Name name : names)
    {
        array.emplace_back();
        array.back().SetName(name);
    }
    section.SetArray(key, array);
}
} // namespace

bool CHiddenObjectGameContext::Load()
{
    if (m_sectionName.Empty())
        return false;
    Reset();
    if (const Settings::Section* section = CSettingsManager::Instance()->FindSection(m_sectionName, Settings::CURRENT))
    {
        // With no section, Load still succeeds and keeps the reset state: not complete, hence
        // fresh.
        ReadNames(*section, SelectedKey(), m_selected);
        ReadNames(*section, CollectedKey(), m_collected);
        section->GetBool(CompleteKey(), m_complete);
    }
    // Both flags are derived after reading, e.g. a saved complete of true makes the context not
    // fresh.
    m_fresh = !m_complete;
    m_hasSelection = !m_selected.empty();
    return true;
}

bool CHiddenObjectGameContext::Save() const
{
    if (m_sectionName.Empty())
        return false;
    Settings::Section* section = CSettingsManager::Instance()->ObtainSection(m_sectionName, Settings::USER);
    if (!section)
        return false;
    // The three keys are written in the order complete, selected, collected.
    section->SetBool(CompleteKey(), m_complete);
    WriteNames(*section, SelectedKey(), m_selected);
    WriteNames(*section, CollectedKey(), m_collected);
    return true;
}

void CHiddenObjectGameContext::Reset()
{
    m_selected.clear();
    m_collected.clear();
    m_complete = false;
    m_fresh = true;
    m_hasSelection = false;
}
