#pragma once

#include "core/CParams.h"
#include "core/StringEdict.h"
#include "resources/LocalizedString.h"

#include <map>
#include <memory>

class CItemVariant;

// The prototype of an item: its kind ("type"), the name its items take, its display name, its variants by name
// and the item parameters that the inventory and the hidden-object play read as flags ("item"). Read once from
// the "param" children of an "item" element of an item definition document; owned by the prototype storage.
// Main thread only.
class CItemProto
{
  public:
    using Variants = std::map<Name, std::unique_ptr<CItemVariant>>;

    CItemProto();
    ~CItemProto();
    CItemProto(const CItemProto&) = delete;
    CItemProto& operator=(const CItemProto&) = delete;

    /// The definition's parameters, to be filled before ReadParams.
    CParams& GetRawParams()
    {
        return m_rawParams;
    }
    /// Reads "type", "name", "displayname" with "string-table", "variants" and "item" from the raw parameters
    /// (a key of another kind than its own is ignored), then empties them. Of two variants of one name the later
    /// one stays.
    void ReadParams();

    /// "regular", "interactive" or "hiddenobject"; the empty name when not given as a name.
    Name GetType() const
    {
        return m_type;
    }
    Name GetName() const
    {
        return m_name;
    }
    /// The "item" parameters; empty when not given.
    const CParams& GetItemParams() const
    {
        return m_itemParams;
    }
    const Variants& GetVariants() const
    {
        return m_variants;
    }
    /// The variant of that name, or null.
    CItemVariant* FindVariant(Name name) const;
    /// Resolved on first use of its text.
    LocalizedString& GetDisplayName()
    {
        return m_displayName;
    }

  private:
    void ReadVariant(CItemVariant& variant);

    CParams m_rawParams; // emptied once read
    Name m_type;
    Name m_name;
    CParams m_itemParams;
    Variants m_variants;
    LocalizedString m_displayName;
};
