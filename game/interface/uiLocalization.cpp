/*
 * Builds the numbered interface texts and looks them up by index or by key, all from the one
 * string table. Initialize creates one LocalizedString per index 1..30, holding the table name and
 * the key from kKeys, and the text is fetched through GetText when read. GetUIString goes through
 * the singleton. GetUIStringByKey builds a throwaway entry on each call and keeps nothing between
 * calls.
 */
#include "game/interface/uiLocalization.h"

namespace
{
const char* const kTable = "ui-strings";
// Keys are in index order: kKeys[0] belongs to index 1, so an index's key sits at index -
// kFirstIndex. The array size kLastIndex equals the count only because kFirstIndex is 1.
const char* const kKeys[uiLocalization::kLastIndex] = {"OK",
                                                       "Cancel",
                                                       "Yes",
                                                       "No",
                                                       "ProfileName",
                                                       "ProfileEmptySlot",
                                                       "ProfileEnterNameHint",
                                                       "NewGame",
                                                       "Continue",
                                                       "Options",
                                                       "Quit",
                                                       "Credits",
                                                       "ConfirmNewGame",
                                                       "ConfirmEndGame",
                                                       "ConfirmQuit",
                                                       "ConfirmDeleteProfile",
                                                       "LabelUseSystemCursor",
                                                       "LabelFullScreen",
                                                       "LabelOptionsSaved",
                                                       "DifficultyEasy",
                                                       "DifficultyNormal",
                                                       "DifficultyHard",
                                                       "HintBar",
                                                       "SkipBar",
                                                       "MainMenuBtn",
                                                       "InventoryPanelTitle",
                                                       "HiddenObjectsPanelTitle",
                                                       "MinigamePanelTitle",
                                                       "ItemTransferTitle",
                                                       "ItemTransferText"};
} // namespace

const char* const uiLocalization::kDummy = "<dummy>";

void uiLocalization::Initialize()
{
    const ResourceName table(kTable);
    // The upper bound is inclusive, so indices 1..30 give the 30 entries. operator[] creates each
    // entry, and a second Initialize resets the same entries to the same table and key.
    for (int32_t index = kFirstIndex; index <= kLastIndex; ++index)
    {
        LocalizedString& entry = m_strings[index];
        entry.SetTable(table);
        entry.SetKey(Name(kKeys[index - kFirstIndex]));
    }
}

std::string uiLocalization::GetString(int32_t index)
{
    auto it = m_strings.find(index);
    if (it == m_strings.end())
        return kDummy;
    return it->second.GetText();
}

Name uiLocalization::GetKey(int32_t index) const
{
    auto it = m_strings.find(index);
    return it == m_strings.end() ? Name() : it->second.GetKey();
}

std::string GetUIString(int32_t index)
{
    return uiLocalization::Instance()->GetString(index);
}

std::string GetUIStringByKey(const char* key)
{
    // A fresh entry on each call: nothing is cached, so every call looks the key up again.
    LocalizedString text;
    text.SetTable(ResourceName(kTable));
    text.SetKey(Name(key));
    return text.GetText();
}
