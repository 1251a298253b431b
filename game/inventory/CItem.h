#pragma once

#include "components/IItem.h"
#include "core/StringEdict.h"
#include "game/inventory/CItemVariantInfo.h"

#include <cstdint>
#include <string>

/// What an item is, by its prototype's "type".
enum class ItemKind : int32_t
{
    None = 0,
    Regular = 1,     ///< "regular"
    Interactive = 2, ///< "interactive"
    HiddenObject = 3 ///< "hiddenobject"
};

// An item made from a prototype by the item factory: its id, the name and display text it took from the
// prototype, its kind and the variant it shows. It keeps no reference to its prototype, only the id, and finds the
// prototype again when its variant changes; it holds a reference to the record of the variant it shows, which so
// stays readable when the prototype storage is cleared or reloaded. Every change raises the revision, so views can
// tell when to refresh. Main thread only.
class CItem : public IItem
{
  public:
    /// Named after its id, with the id's text as display text, kind none, no variant, revision 0.
    explicit CItem(Name id);
    ~CItem() override;

    Name GetId() const override
    {
        return m_id;
    }
    /// True when the item now shows the variant `name`: the current one changes nothing; a null name is false
    /// with nothing changed; a name the prototype lacks (or a missing prototype) leaves the item without a
    /// variant, raises the revision and answers false.
    bool SetVariant(Name name) override;
    IItemVariant* GetVariant() const override;
    /// The record of the current variant (shared by the item and the variant), or null.
    CItemVariantInfo* GetVariantInfo() const
    {
        return m_variant.get();
    }
    /// The name of the current variant; the empty name without one.
    Name GetVariantName() const
    {
        return m_variantName;
    }

    Name GetName() const
    {
        return m_name;
    }
    const std::string& GetDisplayText() const
    {
        return m_displayText;
    }
    ItemKind GetKind() const
    {
        return m_kind;
    }
    int32_t GetRevision() const
    {
        return m_revision;
    }

    // Each raises the revision when it changes something.
    void SetKind(ItemKind kind);
    void SetName(Name name);
    /// Always raises the revision.
    void SetDisplayText(const std::string& text);

    /// The kind of a prototype type: "regular" 1, "interactive" 2, "hiddenobject" 3, anything else 0.
    static ItemKind KindOfType(Name type);

  private:
    void Touch()
    {
        ++m_revision;
    }

    Name m_name;
    std::string m_displayText;
    CItemVariantInfoPtr m_variant; // shared with the variant, which the storage may delete first
    Name m_variantName;            // compared without reading the record
    ItemKind m_kind = ItemKind::None;
    Name m_id;
    int32_t m_revision = 0;
};
