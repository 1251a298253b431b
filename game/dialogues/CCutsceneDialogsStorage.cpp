/*
 * Reads cutscene dialogues from an XML storage element into a map keyed by name, looking up each
 * cue's text key in a string table that is loaded first. It also tracks the one dialogue a script
 * has started. CutsceneDialogSharedData looks up the dialogue in the storage singleton on Start
 * and caches the character sprite names that resolve. On Finish it clears its state before calling
 * the script callback.
 */
#include "game/dialogues/CCutsceneDialogsStorage.h"

#include "core/Log.h"
#include "core/XmlAttributes.h"
#include "game/interface/StorageStringTable.h"
#include "game/interface/uiScriptCalls.h"
#include "render/SpriteResource.h"
#include "resources/StringTableHandler.h"

#include <tinyxml.h>

namespace
{

const char* const kChannel = "cutscene.dialogs.storage";
const char* const kMissingInDialog =
    "Wrong cutscene dialogs storage format: attribute '%s' is missing. See dialog '%s'.";

/// The attribute's own text when present and not empty. Read as written, not through the interned names (which
/// keep the first spelling seen in any case): dialogue names are compared byte by byte.
bool ReadName(const TiXmlElement* element, const char* attribute, std::string& out)
{
    std::string text;
    if (!XmlGetAttribute(element, attribute, text) || text.empty())
        return false;
    out = text;
    return true;
}

} // namespace

bool CCutsceneDialogsStorage::Load(const TiXmlElement* root)
{
    if (!root)
    {
        LogPrint(LOG_ERROR, kChannel, "cutscene dialogs storage is invalid");
        return false;
    }
    // Short-circuits: without a string table no dialogue is read, since cue texts are looked up
    // while parsing.
    return LoadStringTable(root) && LoadDialogs(root);
}

bool CCutsceneDialogsStorage::LoadStringTable(const TiXmlElement* root)
{
    const StringTable* table = UI::LoadStorageStringTable(root, "cutscene dialogs storage", kChannel);
    if (!table)
        return false;
    m_strings = table;
    return true;
}

bool CCutsceneDialogsStorage::LoadDialogs(const TiXmlElement* root)
{
    // Only the first "dialogs" section is read.
    const TiXmlElement* section = root->FirstChildElement("dialogs");
    if (!section)
    {
        LogPrint(LOG_ERROR, kChannel, "Wrong cutscene dialogs storage format: '%s' section is missing", "dialogs");
        return false;
    }
    for (const TiXmlElement* dialog = section->FirstChildElement("dialog"); dialog;
         dialog = dialog->NextSiblingElement("dialog"))
    {
        std::string name, initialLeft, initialRight;
        // A dialogue that lacks any of its three names is skipped whole, with a warning naming the
        // missing attribute.
        if (!ReadName(dialog, "name", name))
        {
            LogPrint(LOG_WARN, kChannel, "Wrong cutscene dialogs storage format: attribute '%s' is missing.", "name");
            continue;
        }
        if (!ReadName(dialog, "initialLeftCharacter", initialLeft))
        {
            LogPrint(LOG_WARN, kChannel, kMissingInDialog, "initialLeftCharacter", name.c_str());
            continue;
        }
        if (!ReadName(dialog, "initialRightCharacter", initialRight))
        {
            LogPrint(LOG_WARN, kChannel, kMissingInDialog, "initialRightCharacter", name.c_str());
            continue;
        }
        for (const TiXmlElement* cue = dialog->FirstChildElement("cue"); cue; cue = cue->NextSiblingElement("cue"))
        {
            CutsceneDialogCue line;
            Name textKey;
            // Names the first absent attribute; the checks stop at the first failure, so a bad cue
            // gets one warning.
            const char* missing = nullptr;
            if (!ReadName(cue, "leftCharacter", line.leftCharacter))
                missing = "leftCharacter";
            else if (!ReadName(cue, "rightCharacter", line.rightCharacter))
                missing = "rightCharacter";
            else if (!XmlReadNameAttribute(cue, Name("text"), textKey))
                missing = "text";
            if (missing)
            {
                LogPrint(LOG_WARN, kChannel, kMissingInDialog, missing, name.c_str());
                continue;
            }
            // A cue that puts the same sprite name on both sides is rejected.
            if (line.leftCharacter == line.rightCharacter)
            {
                LogPrint(LOG_WARN, kChannel,
                         "Wrong cutscene dialogs storage format: attribute value 'character' is incorrect. See "
                         "dialog '%s'.",
                         name.c_str());
                continue;
            }
            // The entry is created only by a valid cue, so a dialogue with no valid cue never
            // enters the map. When a name repeats, its initial characters are overwritten and its
            // cues are appended.
            CutsceneDialogInfo& info = m_dialogs[name];
            info.initialLeftCharacter = initialLeft;
            info.initialRightCharacter = initialRight;
            // A text key that is not in the table leaves the cue with empty text.
            if (const char* text = FindStringInTable(m_strings, textKey.c_str()))
                line.text = text;
            info.cues.push_back(line);
        }
    }
    return true;
}

const CutsceneDialogInfo* CCutsceneDialogsStorage::FindDialog(const std::string& name) const
{
    auto it = m_dialogs.find(name);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

bool CutsceneDialogSharedData::Start(const std::string& dialog, const std::string& callback)
{
    // A second Start while a dialogue runs fails without touching the recorded request.
    if (m_started)
        return false;
    // When the storage lacks the dialogue, Start fails before anything is recorded.
    if (!PreloadDialog(dialog))
        return false;
    m_dialog = dialog;
    m_callback = callback;
    m_started = true;
    return true;
}

bool CutsceneDialogSharedData::PreloadDialog(const std::string& dialog)
{
    const CutsceneDialogInfo* info = CCutsceneDialogsStorage::Instance()->FindDialog(dialog);
    if (!info)
        return false;
    // Names that repeat across cues cost nothing, because CacheCharacterSprite skips those already
    // cached.
    CacheCharacterSprite(info->initialLeftCharacter);
    CacheCharacterSprite(info->initialRightCharacter);
    for (const CutsceneDialogCue& cue : info->cues)
    {
        CacheCharacterSprite(cue.leftCharacter);
        CacheCharacterSprite(cue.rightCharacter);
    }
    return true;
}

void CutsceneDialogSharedData::CacheCharacterSprite(const std::string& name)
{
    // Empty names and names already cached are skipped. A name whose sprite cannot be fetched is
    // not cached, so a later preload tries it again.
    if (name.empty() || m_sprites.count(name))
        return;
    if (Resources::GetSprite(ResourceName(name)))
        m_sprites.insert(name);
}

hgeSprite* CutsceneDialogSharedData::GetCharacterSprite(const std::string& name) const
{
    // Fetched again on each use: a library released since the preload must not leave a dangling picture.
    return m_sprites.count(name) ? Resources::GetSprite(ResourceName(name)) : nullptr;
}

void CutsceneDialogSharedData::Finish(bool callCallback)
{
    // The request is copied and cleared before the callback runs. The callback may therefore start
    // a new dialogue; otherwise Start would refuse while m_started is still true.
    const std::string callback = m_callback;
    const std::string dialog = m_dialog;
    m_callback.clear();
    m_dialog.clear();
    m_started = false;
    if (callCallback && !callback.empty())
        uiScript::CallLuaFunction(callback, dialog);
}
