#pragma once

#include "bindings/IHiddenObjectController.h"
#include "components/CRenderItemComponent.h"
#include "components/ComponentReference.h"
#include "components/QueryComponentReference.h"
#include "core/StringEdict.h"
#include "game/hiddenobjects/CHiddenObjectComponentListener.h"
#include "game/hiddenobjects/Fwd.h"
#include "game/hiddenobjects/HiddenObjectEvents.h"

// Drives one hidden object: its place in the search of the current location (a HiddenObjectStatus), the turn of a
// click into a find (22:5 and 22:7) or a wrong click (22:8), and one category-22 event for every change of status.
// Made, attached and registered by the hidden-object manager; counted, so the manager, the list view and every
// event carrying it keep it alive. Main thread only.
class CHiddenObjectController : public IHiddenObjectController, public CHiddenObjectComponentListener
{
  public:
    CHiddenObjectController() = default;
    /// Leaves the component's listeners when it still has one.
    ~CHiddenObjectController() override;

    /// Nothing for the current status; otherwise stores it and posts its event (a removal detaches first and
    /// carries the previous status). `collectable` follows the status.
    void SetStatus(int32_t status) override;
    int32_t GetStatus() const override
    {
        return m_status;
    }
    bool IsCollectable() const
    {
        return m_collectable;
    }

    /// Leaves the previous component, then listens to `component` and finds its sibling item sprite. False for
    /// null or a component that is not a hidden-object component (the controller then has none).
    bool Attach(const CComponentPtr& component);
    /// False when it has no component.
    bool Detach();

    /// The id of the item the object's item component holds; the empty name when any of them is missing.
    Name GetItemName() const;
    /// Once the object is found (a removal after the find included), the item id it held when found: a script may
    /// take the object apart before the find's events are handled. Otherwise GetItemName.
    Name GetFoundItemName() const;
    /// The path of the object's aggregate (of the hidden-object component without one); once found, the path it
    /// had then. Empty without a component.
    Name GetObjectPath() const;
    /// The sibling "graphics.sprite.item", resolved again when its query changed; null without one.
    CRenderItemComponent* GetRenderItem();
    /// The hidden-object component; null after a detach.
    CHiddenObjectComponent* GetComponent() const
    {
        return m_component.GetInterface();
    }
    const CComponentPtr& GetComponentRef() const
    {
        return m_component.GetTarget();
    }

    void OnHiddenObjectClick(CHiddenObjectComponent* component, int32_t x, int32_t y, int32_t button) override;

  private:
    /// Posts the status's event; `previous` goes with a removal.
    void Announce(int32_t previous);
    /// Keeps the name and path of the object as it is found: the find's events are handled later, when the
    /// object may be gone.
    void RememberFind();
    Name LiveObjectPath() const;

    int32_t m_status = HiddenObjectNone;
    ComponentInterfaceReference<CHiddenObjectComponent> m_component;
    QueryComponentInterfaceReference<CRenderItemComponent> m_renderItem;
    bool m_collectable = false;
    Name m_foundName; // set while the object is found
    Name m_foundPath;
};
