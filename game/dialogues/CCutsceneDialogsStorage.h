#pragma once

#include "core/CCustomEvent.h"
#include "core/Singleton.h"

#include <list>
#include <map>
#include <set>
#include <string>

class TiXmlElement;
class hgeSprite;
struct StringTable;

/// One line of a dialogue: the two characters' sprite names and the localized text.
struct CutsceneDialogCue
{
    std::string leftCharacter;
    std::string rightCharacter;
    std::string text;
};

/// One dialogue: the characters shown as it opens, and its cues in document order.
struct CutsceneDialogInfo
{
    std::string initialLeftCharacter;
    std::string initialRightCharacter;
    std::list<CutsceneDialogCue> cues;
};

/// The dialogue panel's exit animation has ended (category 39, id 0).
namespace CutsceneDialogEvent
{
using Finished = CGenericCustomEventContainer<39, 0>;
}

// The cutscene dialogues of the storage document "cutscene-dialogs-storage-def", by name (case-sensitive). A
// second document adds to them; a name read again appends its cues. Faults are logged on
// "cutscene.dialogs.storage" and what could be read stays. Main thread only.
class CCutsceneDialogsStorage : public Singleton<CCutsceneDialogsStorage, SingletonBehavior::SelfDestroy>
{
  public:
    ~CCutsceneDialogsStorage() override = default;

    /// True when the string table and the "dialogs" section were read.
    bool Load(const TiXmlElement* root);
    /// The dialogue of that name, or null.
    const CutsceneDialogInfo* FindDialog(const std::string& name) const;

    const std::map<std::string, CutsceneDialogInfo>& GetDialogs() const
    {
        return m_dialogs;
    }

  private:
    friend class Singleton<CCutsceneDialogsStorage, SingletonBehavior::SelfDestroy>;
    CCutsceneDialogsStorage() = default;

    bool LoadStringTable(const TiXmlElement* root);
    bool LoadDialogs(const TiXmlElement* root);

    const StringTable* m_strings = nullptr; // not owned
    std::map<std::string, CutsceneDialogInfo> m_dialogs;
};

// The dialogue a script asked for and the function to call when it has run, with the characters' sprites of
// every dialogue started so far. Only one dialogue runs at a time. Main thread only.
class CutsceneDialogSharedData : public Singleton<CutsceneDialogSharedData, SingletonBehavior::SelfDestroy>
{
  public:
    ~CutsceneDialogSharedData() override = default;

    /// Records the request; false while a dialogue runs or when the storage lacks the name.
    bool Start(const std::string& dialog, const std::string& callback);
    /// Caches the sprites of the dialogue's characters; false when the storage lacks it.
    bool PreloadDialog(const std::string& dialog);
    /// The cached sprite, or null.
    hgeSprite* GetCharacterSprite(const std::string& name) const;
    /// Ends the request; with `callCallback`, the callback runs with the dialogue's name (a failing or missing
    /// function is logged and play goes on).
    void Finish(bool callCallback);

    const std::string& GetDialogName() const
    {
        return m_dialog;
    }
    const std::string& GetCallback() const
    {
        return m_callback;
    }
    bool IsStarted() const
    {
        return m_started;
    }

  private:
    friend class Singleton<CutsceneDialogSharedData, SingletonBehavior::SelfDestroy>;
    CutsceneDialogSharedData() = default;

    void CacheCharacterSprite(const std::string& name);

    std::string m_dialog;
    std::string m_callback;
    bool m_started = false;
    std::set<std::string> m_sprites; // the character sprites found by a preload
};
