#pragma once

#include "components/IComponent.h"
#include "components/IItemComponent.h"

#include <memory>

// "item": holds one inventory item made by the item factory from a prototype id, and selects its variant. The
// item is owned: a replaced item is deleted, after the listeners (the item entities that borrow its variant's hit
// body) have been told; Reset keeps it; destruction deletes it. Unique trait; main thread only.
//
// Parameters: "name", "guid", then "item" (name: SelectItem) and "variant" (name: SelectVariant). An item left
// without a variant is reported: "Variant not selected: %s" (warn, "item") with the item's id.
class CItemComponent : public IComponentUniqueTrait<CItemComponent>,
                       public IComponent<CItemComponent>,
                       public IItemComponent
{
  public:
    static const ComponentTypeId& StaticType();

    CItemComponent();
    /// Tells the listeners that the item goes, then deletes it.
    ~CItemComponent() override;

    bool SetParams(const ParamMap& params) override;

    void SelectItem(Name id) override;
    bool SetItem(std::unique_ptr<IItem> item) override;
    void SelectVariant(Name name) override;
    IItem* GetItem() const override
    {
        return m_item.get();
    }
    IItemVariant* GetVariant() const override;
    std::unique_ptr<IItem> ReleaseItem() override;

  protected:
    /// Stores `item` (handing back the item held changes nothing), runs OnItemChanged and tells the listeners,
    /// and only then deletes the item it replaced.
    void AssignItem(std::unique_ptr<IItem> item);
    /// After the item or its variant changed; empty here.
    virtual void OnItemChanged()
    {
    }

  private:
    void ItemChanged();

    std::unique_ptr<IItem> m_item;
};
