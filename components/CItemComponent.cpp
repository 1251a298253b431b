/*
 * Owns one item and tells listeners whenever the item or its variant changes. Every change goes
 * through ItemChanged, which keeps the component alive, runs the OnItemChanged hook and then
 * notifies the listeners. AssignItem and the destructor delete the outgoing item only after that
 * notification, so a listener never sees an item that is already deleted.
 */
#include "components/CItemComponent.h"

#include "components/ComponentTypeId.h"
#include "components/IItem.h"
#include "components/IItemComponentListener.h"
#include "components/IItemFactory.h"
#include "core/CParamValue.h"
#include "core/Log.h"

const ComponentTypeId& CItemComponent::StaticType()
{
    return ComponentTypes::Item();
}

CItemComponent::CItemComponent() = default;

CItemComponent::~CItemComponent()
{
    // Moved out first so that GetItem already answers null while the listeners are told; the item
    // is deleted when this local goes.
    const std::unique_ptr<IItem> going = std::move(m_item);
    if (going)
        ItemChanged();
}

bool CItemComponent::SetParams(const ParamMap& params)
{
    static const Name kItem("item");
    static const Name kVariant("variant");
    ReadTraitParams(params);
    Name name;
    // The item is set before the variant, so that the variant names a variant of the newly chosen
    // item.
    if (GetTypedParam(params, kItem, name))
        SelectItem(name);
    if (GetTypedParam(params, kVariant, name))
        SelectVariant(name);
    if (m_item && !m_item->GetVariant())
        LogPrint(LOG_WARN, "item", "Variant not selected: %s", m_item->GetId().str().c_str());
    return true;
}

void CItemComponent::SelectItem(Name id)
{
    // The same id keeps the current item and its variant instead of making a new one.
    if (m_item && m_item->GetId() == id)
        return;
    AssignItem(IItemFactory::Create(id));
}

bool CItemComponent::SetItem(std::unique_ptr<IItem> item)
{
    const bool held = item != nullptr;
    AssignItem(std::move(item));
    return held;
}

void CItemComponent::SelectVariant(Name name)
{
    if (!m_item)
        return;
    m_item->SetVariant(name);
    ItemChanged();
}

IItemVariant* CItemComponent::GetVariant() const
{
    return m_item ? m_item->GetVariant() : nullptr;
}

std::unique_ptr<IItem> CItemComponent::ReleaseItem()
{
    std::unique_ptr<IItem> given = std::move(m_item);
    ItemChanged();
    return given;
}

void CItemComponent::AssignItem(std::unique_ptr<IItem> item)
{
    std::unique_ptr<IItem> replaced;
    if (item.get() == m_item.get())
        (void)item.release(); // the item held already: one owner is enough
    else
    {
        // The old item lives in this local until the function returns, which is after ItemChanged
        // has run.
        replaced = std::move(m_item);
        m_item = std::move(item);
    }
    ItemChanged();
}

void CItemComponent::ItemChanged()
{
    // A listener may let go of this component's last other holder.
    const CComponentPtr self = HoldSelf();
    OnItemChanged();
    NotifyListeners([this](IItemComponentListener* listener) { listener->OnItemChanged(*this); });
}
