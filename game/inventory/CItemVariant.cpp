/*
 * Builds a variant's shared display record on the first GetInfo, resolving the display text and
 * reading the stored "hitbody" parameters into its hit body.
 */
#include "game/inventory/CItemVariant.h"

#include "game/inventory/CItemVariantInfo.h"
#include "render/CHitBody.h"

CItemVariant::CItemVariant(CItemProto* proto) : m_proto(proto)
{
}

CItemVariant::~CItemVariant() = default;

CItemVariantInfo* CItemVariant::GetInfo()
{
    if (m_info)
        return m_info.get();
    const std::string& text = m_displayName.GetText();
    m_info = new CItemVariantInfo(m_name, text, m_view);
    m_info->GetHitBody()->Read(m_hitBodyParams.ToMap());
    return m_info.get();
}
