#pragma once

#include "core/CParams.h"
#include "core/StringEdict.h"
#include "game/inventory/CItemVariantInfo.h"
#include "resources/LocalizedString.h"

class CItemProto;

// One way an item can be shown: a view sprite, a hit shape and a display name, under a name that is its key in
// its prototype. Read once from a variant's parameter set; the record items show (CItemVariantInfo) is built on
// first use and shared with them. Owned by its prototype. Main thread only.
class CItemVariant
{
  public:
    /// `proto` owns the variant (not owned here).
    explicit CItemVariant(CItemProto* proto);
    ~CItemVariant();
    CItemVariant(const CItemVariant&) = delete;
    CItemVariant& operator=(const CItemVariant&) = delete;

    /// The record items show, built on the first call: the display name resolved once, the view copied, the hit
    /// body read from the "hitbody" parameters. Later calls give the same record; an item that shows it holds a
    /// reference of its own.
    CItemVariantInfo* GetInfo();

    CItemProto* GetProto() const
    {
        return m_proto;
    }
    Name GetName() const
    {
        return m_name;
    }
    ResourceName GetView() const
    {
        return m_view;
    }
    const CParams& GetHitBodyParams() const
    {
        return m_hitBodyParams;
    }
    LocalizedString& GetDisplayName()
    {
        return m_displayName;
    }
    /// Whether the record has been built yet.
    bool HasInfo() const
    {
        return m_info != nullptr;
    }

  private:
    friend class CItemProto; // reads the variant's parameters into its fields

    CItemProto* m_proto;
    CParams m_rawParams;     // emptied once read
    CParams m_hitBodyParams; // "hitbody"; empty when not given
    Name m_name;
    ResourceName m_view;
    CItemVariantInfoPtr m_info;
    LocalizedString m_displayName;
};
