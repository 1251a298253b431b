/*
 * Builds scene pictures for items moving into the inventory and holds them for one transfer.
 * ItemView turns an amend record into an item and puts its variant's sprite on a private scene
 * object. The controller keeps one counted view per record between Begin and End, and adds them to
 * or removes them from the current scene's object registry in Expose and Hide. It drops them all
 * when the location deactivates.
 */
#include "game/screens/ItemTransferController.h"

#include "game/interface/uiInterface.h"
#include "game/interface/uiManager.h"
#include "game/inventory/CItem.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemVariantInfo.h"
#include "game/inventory/ItemProtoParams.h"
#include "scene/CGameManagerListenerHub.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/CSpriteSceneObject.h"

namespace
{

bool InventoryPanelAttached()
{
    uiManager* manager = uiManager::InstancePointer();
    // A missing manager and a missing inventory panel both count as not attached.
    uiInterface* panel = manager ? manager->GetInventory() : nullptr;
    return panel && panel->IsAttached();
}

} // namespace

// ----------------------------------------------------------------------------------------------------------------
// Views

ItemView::ItemView(const Inventory::AmendInfoPtr& info)
    : m_sceneObject(MakeOwnedSceneObject<CSpriteSceneObject>()), m_info(info)
{
    m_sceneObject->SetInstance(true);
    m_sceneObject->SetDefParams(true);
    m_sceneObject->SetDefTransform(true);
    m_sceneObject->SetTemporary(true);
    // Scripts see the eternal flag and may write it; the view owns the object whatever it says.
    m_sceneObject->SetEternal(true);
    m_sceneObject->SetResource(ResourceName());
    // Until Refresh finds a variant with a picture, the object keeps the resource set above.
    Refresh();
}

// Letting the scene object go takes it out of every scene that holds it, the current one or an older one.
ItemView::~ItemView() = default;

void ItemView::Refresh()
{
    // Dropped first, so a record without an item, or a failed creation, leaves no item behind.
    m_item.reset();
    if (!m_info || m_info->item.Empty())
        return;
    m_item = CItemFactory::Instance()->CreateItem(m_info->item);
    if (!m_item)
        return;
    const Name variant = m_info->variant.Empty() ? GetInventoryVariantName(m_info->item) : m_info->variant;
    m_item->SetVariant(variant);
    const CItemVariantInfo* shown = m_item->GetVariantInfo();
    // Compared with the last name, so the resource is set only when the picture changes.
    if (shown && shown->GetViewSpriteName() != m_view)
    {
        m_view = shown->GetViewSpriteName();
        m_sceneObject->SetResource(m_view);
    }
}

bool ItemView::AddToScene()
{
    CSceneObjectManager* registry = CSceneManager::CurrentObjectManager();
    return m_sceneObject && registry && registry->AddObject(m_sceneObject.get());
}

bool ItemView::RemoveFromScene()
{
    CSceneObjectManager* registry = CSceneManager::CurrentObjectManager();
    return m_sceneObject && registry && registry->RemoveObject(m_sceneObject.get());
}

ItemViewPtr CreateItemView(const Inventory::AmendInfoPtr& info)
{
    if (!info)
        return nullptr;
    return ItemViewPtr(new ItemView(info));
}

// ----------------------------------------------------------------------------------------------------------------
// The controller

ItemTransferController::~ItemTransferController()
{
    // Leaves the location listeners, so no notice reaches a destroyed controller.
    CGameManagerListenerHub::RemoveLocationListener(this);
}

void ItemTransferController::Initialize()
{
    CGameManagerListenerHub::AddLocationListener(this);
}

bool ItemTransferController::Begin()
{
    if (!InventoryPanelAttached() || m_active)
        return false;
    m_views.clear();
    m_active = true;
    return true;
}

bool ItemTransferController::End()
{
    if (!InventoryPanelAttached() || !m_active)
        return false;
    m_views.clear();
    m_active = false;
    return true;
}

bool ItemTransferController::RegisterItem(const Inventory::AmendInfoPtr& info)
{
    if (!m_active || !info)
        return false;
    // The raw record pointer is the key; it stays valid while the entry lives, because the view
    // holds the record's counted pointer.
    if (m_views.count(info.get()) != 0)
        return true;
    ItemViewPtr view = CreateItemView(info);
    if (!view)
        return false;
    m_views.emplace(info.get(), view);
    return true;
}

ItemViewPtr ItemTransferController::GetItemView(const Inventory::AmendInfo* info) const
{
    if (!info)
        return nullptr;
    auto it = m_views.find(info);
    return it == m_views.end() ? nullptr : it->second;
}

bool ItemTransferController::Expose()
{
    if (!m_active || !InventoryPanelAttached() || m_views.empty())
        return false;
    int32_t shown = 0;
    // A view that no registry took doesn't count; for example, two views with one added gives
    // true.
    for (const auto& entry : m_views)
        if (entry.second->AddToScene())
            ++shown;
    return shown > 0;
}

void ItemTransferController::Hide()
{
    if (!m_active)
        return;
    // Removal results are ignored; a view that is not in the scene just fails its call.
    for (const auto& entry : m_views)
        entry.second->RemoveFromScene();
}

void ItemTransferController::OnLocationDeactivating(const Name&)
{
    // Hidden before clearing, so each object leaves the scene while its view still exists. Unlike
    // End, this runs even with the panel detached.
    Hide();
    m_views.clear();
    m_active = false;
}
