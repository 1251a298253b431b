/*
 * Implements an item's changes. Each setter compares first and raises the revision through Touch
 * only on a real change, except display text, which always raises it. SetVariant looks the
 * prototype up again by the item's id and takes a shared reference to the chosen variant's record.
 */
#include "game/inventory/CItem.h"

#include "game/inventory/CItemProto.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/inventory/CItemVariant.h"
#include "game/inventory/CItemVariantInfo.h"

CItem::CItem(Name id) : m_name(id), m_displayText(id.str()), m_id(id)
{
}

CItem::~CItem() = default;

IItemVariant* CItem::GetVariant() const
{
    return m_variant.get();
}

bool CItem::SetVariant(Name name)
{
    if (name.Empty())
        return false;
    // A repeated variant name returns true without Touch, so views see no change.
    if (m_variant && m_variantName == name)
        return true;
    const CItemProto* proto = CItemProtoStorage::Instance()->Find(m_id);
    CItemVariant* variant = proto ? proto->FindVariant(name) : nullptr;
    // A missing prototype or variant still clears the record and name and calls Touch: switching
    // to an unknown name leaves no variant and adds 1 to the revision.
    m_variant = variant ? variant->GetInfo() : nullptr;
    m_variantName = m_variant ? name : Name();
    Touch();
    return m_variant != nullptr;
}

void CItem::SetKind(ItemKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Touch();
}

void CItem::SetName(Name name)
{
    if (name == m_name)
        return;
    m_name = name;
    Touch();
}

void CItem::SetDisplayText(const std::string& text)
{
    m_displayText = text;
    Touch();
}

ItemKind CItem::KindOfType(Name type)
{
    static const Name regular("regular");
    static const Name interactive("interactive");
    static const Name hiddenObject("hiddenobject");
    if (type.Empty())
        return ItemKind::None;
    if (type == regular)
        return ItemKind::Regular;
    if (type == interactive)
        return ItemKind::Interactive;
    if (type == hiddenObject)
        return ItemKind::HiddenObject;
    return ItemKind::None;
}
