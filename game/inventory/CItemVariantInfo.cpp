/*
 * Holds the record's fields and creates the hit body on first request through a mutable member, so
 * the const getter never returns null.
 */
#include "game/inventory/CItemVariantInfo.h"

#include "render/CHitBody.h"

#include <utility>

CItemVariantInfo::CItemVariantInfo(Name name, std::string displayText, ResourceName view)
    : m_displayText(std::move(displayText)), m_view(view), m_name(name)
{
}

CItemVariantInfo::~CItemVariantInfo() = default;

CHitBody* CItemVariantInfo::GetHitBody() const
{
    if (!m_hitBody)
        m_hitBody = std::make_unique<CHitBody>();
    return m_hitBody.get();
}
