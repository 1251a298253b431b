#pragma once

#include "components/IItemVariant.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>

class CHitBody;

// What an item shows for its current variant: the variant's name, its resolved display text, the sprite resource
// of its view and its hit body. Shared by its variant and the items showing it, so an item keeps reading it when
// the prototype storage is cleared. Main thread only.
class CItemVariantInfo : public IItemVariant, public SmartBase::Simple
{
  public:
    CItemVariantInfo(Name name, std::string displayText, ResourceName view);
    ~CItemVariantInfo() override;
    CItemVariantInfo(const CItemVariantInfo&) = delete;
    CItemVariantInfo& operator=(const CItemVariantInfo&) = delete;

    Name GetName() const
    {
        return m_name;
    }
    const std::string& GetDisplayText() const
    {
        return m_displayText;
    }
    ResourceName GetViewSpriteName() const override
    {
        return m_view;
    }
    /// The hit body, made empty (no shape, no mask) on the first request; owned by the record, never null.
    CHitBody* GetHitBody() const override;

  private:
    std::string m_displayText;
    ResourceName m_view;
    mutable std::unique_ptr<CHitBody> m_hitBody; // made on first request
    Name m_name;
};

using CItemVariantInfoPtr = boost::intrusive_ptr<CItemVariantInfo>;
