#pragma once

#include "core/Singleton.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/inventory/InventoryAmendInfo.h"
#include "scene/CLocationManagerListener.h"
#include "scene/OwnedSceneObjectPtr.h"

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <memory>

class CItem;
class CSpriteSceneObject;

// The picture in the scene of an item on its way into the inventory: a private sprite scene object (temporary and
// eternal) showing the inventory picture of the item an amend record describes. It keeps the record alive. Scripts
// put it into the current scene and take it out again. Counted: the transfer controller and the scripts share it.
// Its scene object outlives every registry entry of it: a view that goes while a registry still lists the object
// (its pass queued the removal, or the scene changed while something holds the old one) leaves the object to that
// registry, which deletes it when it lets it go. Main thread only.
class ItemView : public SmartBase::Simple
{
  public:
    explicit ItemView(const Inventory::AmendInfoPtr& info);
    ~ItemView() override;
    ItemView(const ItemView&) = delete;
    ItemView& operator=(const ItemView&) = delete;

    /// Makes the item from the record again and shows the picture of its variant (the record's, else the item's
    /// inventory variant); an item without prototype, or a variant it lacks, leaves the picture as it was.
    void Refresh();
    /// Registers the scene object with the current scene's registry (queued while it iterates); false without a
    /// scene object or a scene.
    bool AddToScene();
    /// Unregisters it (queued while the registry iterates); false without a scene object or a scene.
    bool RemoveFromScene();

    CSpriteSceneObject* GetSceneObject() const
    {
        return m_sceneObject.get();
    }
    const Inventory::AmendInfoPtr& GetInfo() const
    {
        return m_info;
    }
    const CItem* GetItem() const
    {
        return m_item.get();
    }

  private:
    OwnedSceneObjectPtr<CSpriteSceneObject> m_sceneObject;
    Inventory::AmendInfoPtr m_info;
    std::unique_ptr<CItem> m_item;
    ResourceName m_view;
};

using ItemViewPtr = boost::intrusive_ptr<ItemView>;

/// A new view of the record; null for a null record.
ItemViewPtr CreateItemView(const Inventory::AmendInfoPtr& info);

// Gives the items that scripts carry into the inventory from outside the panel a picture in the scene. While a
// transfer runs (Begin to End, only while the inventory panel is attached) every amend record registered gets one
// view, keyed by the record's identity; Expose and Hide put the pictures into the scene and take them out. Leaving
// the location hides them and ends the transfer. A self-destroying singleton; main thread only.
class ItemTransferController : public Singleton<ItemTransferController, SingletonBehavior::SelfDestroy>,
                               public CLocationManagerListener
{
  public:
    using Views = std::map<const Inventory::AmendInfo*, ItemViewPtr>;

    ~ItemTransferController() override;
    /// Joins the location listeners.
    void Initialize() override;

    /// False without an attached inventory panel or while a transfer runs; otherwise empties the views and starts.
    bool Begin();
    /// False without an attached inventory panel or without a transfer; otherwise empties the views and ends.
    bool End();
    /// One view per record: true for a record already registered; false without a transfer, for null, or when
    /// no view can be made.
    bool RegisterItem(const Inventory::AmendInfoPtr& info);
    /// The record's view; null for null or a record without one.
    ItemViewPtr GetItemView(const Inventory::AmendInfo* info) const;
    /// Puts every view into the scene; true when at least one went in. False without a transfer, an attached
    /// panel or views.
    bool Expose();
    /// Takes every view out of the scene during a transfer.
    void Hide();

    void OnLocationDeactivating(const Name& location) override;

    bool IsActive() const
    {
        return m_active;
    }
    const Views& GetViews() const
    {
        return m_views;
    }

  private:
    friend class Singleton<ItemTransferController, SingletonBehavior::SelfDestroy>;
    ItemTransferController() = default;

    Views m_views;
    bool m_active = false;
};
