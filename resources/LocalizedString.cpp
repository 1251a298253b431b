/*
 * Holds a text that is either a literal or a table and key reference, and resolves the reference
 * only when the text is read. Parse, Assign and ReadParams fill the table, key and text from a
 * string or from parameter values. Each change goes through a step that clears m_resolved, so the
 * next GetText runs Resolve. Resolve looks the key up in the string table and caches the found
 * text in m_text. A failed look-up leaves m_resolved false, so every later read tries again.
 */
#include "resources/LocalizedString.h"

#include "core/CParams.h"
#include "core/Log.h"
#include "resources/StringTable.h"
#include "resources/StringTableHandler.h"

#include <locale>
#include <vector>

namespace
{
const char* const kChannel = "localization.string";

bool IsSpace(char c)
{
    // std::locale() is a copy of the current global locale, so what counts as a space follows that
    // locale.
    return std::isspace(c, std::locale());
}

// Returns a pointer into the map, or null for an absent key, which Assign treats as no value.
const CParamValue* Lookup(const ParamMap& params, Name key)
{
    auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}
} // namespace

bool LocalizedString::Parse(const std::string& value)
{
    size_t first = 0;
    size_t last = value.size();
    while (first < last && IsSpace(value[first]))
        ++first;
    while (last > first && IsSpace(value[last - 1]))
        --last;
    // A blank value returns false before any field is touched.
    if (first == last)
        return false;
    if (value[first] == '#')
    {
        // There is one piece to start, and each ':' or space opens a new one. So "#ui:title" gives
        // "ui" and "title", while "#ui:a:b" or "#ui: title" gives three pieces and falls through
        // to a literal.
        std::vector<std::string> pieces(1);
        for (size_t i = first + 1; i < last; ++i)
        {
            if (value[i] == ':' || IsSpace(value[i]))
                pieces.emplace_back();
            else
                pieces.back() += value[i];
        }
        if (pieces.size() == 2)
        {
            m_table = ResourceName(pieces[0]);
            m_key = Name(pieces[1]);
            // m_text is left as it was; Resolve overwrites it.
            m_resolved = false;
            return true;
        }
    }
    // The whole untrimmed value is stored. m_table is kept, so with a table already set, Resolve
    // uses this text as the key.
    m_key = Name();
    m_text = value;
    m_resolved = false;
    return true;
}

bool LocalizedString::Assign(const CParamValue* text, const CParamValue* table)
{
    // Every field is cleared first, so a call without text leaves an empty string.
    m_table = ResourceName();
    m_key = Name();
    m_text.clear();
    m_resolved = false;
    if (!text)
        return false;
    if (table)
    {
        if (table->GetType() == typeString)
            m_table = ResourceName(table->GetStdString());
        else if (table->GetType() == typeResource)
            m_table = table->GetResource();
        // A string text under a table becomes a literal with no key, which Resolve then uses as
        // the key.
        if (text->GetType() == typeString)
            SetText(text->GetStdString());
        else if (text->GetType() == typeName)
            m_key = text->GetName();
        // Returns true even when neither value had a usable type.
        return true;
    }
    // Without a table, a string may still be "#table:key".
    if (text->GetType() == typeString)
        return Parse(text->GetStdString());
    if (text->GetType() == typeName)
        m_key = text->GetName();
    return true;
}

bool LocalizedString::ReadParams(const ParamMap& params, Name textKey, Name tableKey)
{
    if (textKey.Empty())
        textKey = Name("text");
    if (tableKey.Empty())
        tableKey = Name("string-table");
    return Assign(Lookup(params, textKey), Lookup(params, tableKey));
}

bool LocalizedString::ReadParams(const CParams& params, Name textKey, Name tableKey)
{
    return ReadParams(params.ToMap(), textKey, tableKey);
}

// If no table is set, returns false and leaves m_text as it is, so a literal reads back unchanged.
bool LocalizedString::Resolve()
{
    if (m_table.Empty())
    {
        LogPrint(LOG_TRACE, kChannel, "String table resource not specified");
        return false;
    }
    if (m_key.Empty())
    {
        // The text names the key; keeping it makes a later read try the same key again.
        m_key = Name(m_text);
        if (m_key.Empty())
        {
            LogPrint(LOG_DEBUG, kChannel, "String table key is either not specified or invalid");
            return false;
        }
    }
    const StringTable* table = Resources::GetStringTable(ResourceName(m_table.c_str()));
    if (!table)
    {
        LogPrint(LOG_WARN, kChannel, "String table \"%s\" not found", m_table.c_str());
        // The text is emptied so that an unresolved key is not shown as text.
        m_text.clear();
        return false;
    }
    const char* found = FindStringInTable(table, m_key.c_str());
    if (!found)
    {
        LogPrint(LOG_WARN, kChannel, "String table \"%s\" does not contain key \"%s\"", m_table.c_str(), m_key.c_str());
        m_text.clear();
        return false;
    }
    m_text = found;
    return true;
}

const std::string& LocalizedString::GetText()
{
    // On failure m_resolved stays false, so each read repeats the look-up and its log line.
    if (!m_resolved)
        m_resolved = Resolve();
    return m_text;
}

void LocalizedString::SetTable(ResourceName table)
{
    // Setting an equal table keeps the resolved state and avoids a new look-up.
    if (table == m_table)
        return;
    m_table = table;
    m_resolved = false;
}

void LocalizedString::SetKey(Name key)
{
    if (key == m_key)
        return;
    m_key = key;
    m_resolved = false;
}

void LocalizedString::SetText(const std::string& text)
{
    m_key = Name();
    m_text = text;
    m_resolved = false;
}
