#pragma once

#include "core/Singleton.h"
#include "resources/LocalizedString.h"

#include <cstdint>
#include <map>
#include <string>

// The fixed texts of the game's screens by interface string index (1 "OK" .. 30 "ItemTransferText"), each a key of
// the string table "ui-strings", looked up when first read (and again while the table is missing). Created on first
// use, destroyed at process exit. Main thread only.
class uiLocalization : public Singleton<uiLocalization, SingletonBehavior::SelfDestroy>
{
  public:
    static constexpr int32_t kFirstIndex = 1;
    static constexpr int32_t kLastIndex = 30;
    static const char* const kDummy;

    /// Fills the thirty entries.
    void Initialize() override;

    /// The entry's text; "<dummy>" for an index without an entry. A key the table lacks gives the empty text.
    std::string GetString(int32_t index);
    /// The key of an index, or the empty name.
    Name GetKey(int32_t index) const;

  private:
    friend class Singleton<uiLocalization, SingletonBehavior::SelfDestroy>;
    uiLocalization() = default;

    std::map<int32_t, LocalizedString> m_strings;
};

/// uiLocalization::GetString through the singleton.
std::string GetUIString(int32_t index);
/// A text of the table "ui-strings" outside the numbered ones, looked up now by its key; empty when the table or
/// the key is missing (logged by the look-up).
std::string GetUIStringByKey(const char* key);

/// The interface string indices the game's code reads.
namespace UIString
{
constexpr int32_t OK = 1;
constexpr int32_t Cancel = 2;
constexpr int32_t Yes = 3;
constexpr int32_t No = 4;
constexpr int32_t ProfileEnterNameHint = 7;
constexpr int32_t ConfirmEndGame = 14;
constexpr int32_t ConfirmQuit = 15;
constexpr int32_t ConfirmDeleteProfile = 16;
constexpr int32_t HintBar = 23;
constexpr int32_t SkipBar = 24;
constexpr int32_t MainMenuBtn = 25;
constexpr int32_t InventoryPanelTitle = 26;
constexpr int32_t HiddenObjectsPanelTitle = 27;
constexpr int32_t MinigamePanelTitle = 28;
constexpr int32_t ItemTransferTitle = 29;
constexpr int32_t ItemTransferText = 30;
} // namespace UIString
