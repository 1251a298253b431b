#pragma once

#include "core/ParamFwd.h"
#include "core/StringEdict.h"

#include <string>

// A text to show: either literal, or a key of a string table ("#table:key") looked up when the text is
// first read, so the table may load after the string is set up. A failed look-up is tried again at the
// next read. Main-thread only.
class LocalizedString
{
  public:
    LocalizedString() = default;

    /// "#table:key" (spaces around it trimmed) becomes a reference; any other non-blank text a literal.
    /// False, leaving the string as it was, for a blank text.
    bool Parse(const std::string& value);
    /// From optional parameter values: with a table (a string or resource value) the text value is the
    /// key; without one, a string text is parsed and a name text is the key. False without a text value.
    bool Assign(const CParamValue* text, const CParamValue* table);
    /// Assign with the values of the two keys ("text" and "string-table" when empty).
    bool ReadParams(const ParamMap& params, Name textKey = Name(), Name tableKey = Name());
    bool ReadParams(const CParams& params, Name textKey = Name(), Name tableKey = Name());
    /// Looks the key up in the table; on failure the text is emptied (when a table is named) and a line logged.
    bool Resolve();
    /// The text, resolving first when not resolved yet.
    const std::string& GetText();

    void SetTable(ResourceName table);
    void SetKey(Name key);
    /// A literal text: the key is emptied.
    void SetText(const std::string& text);

    ResourceName GetTable() const
    {
        return m_table;
    }
    Name GetKey() const
    {
        return m_key;
    }
    bool IsResolved() const
    {
        return m_resolved;
    }

  private:
    ResourceName m_table;
    Name m_key;
    std::string m_text;
    bool m_resolved = false;
};
