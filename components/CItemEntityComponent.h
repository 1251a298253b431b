#pragma once

#include "components/IEntityAspect.h"
#include "components/IItemComponent.h"
#include "components/IItemComponentListener.h"
#include "components/QueryComponentReference.h"

#include <memory>

class CHitBody;

// "entity.item": an entity whose hit body is a copy of the body of the current variant of the item held by an item
// component of its object (the path "item", else the first of complete type "item" from the parent down). The
// copy hangs under the entity's transform node. A copy, not the variant's own body: every item of a prototype
// shares that one, so the objects of a group (three tokens in one scene) would all be hit where the last of them
// took it. The entity refreshes when it is attached or
// detached, when "item" is set, and whenever its item component's item or variant changes, before a replaced
// item is deleted: it never keeps the body of an item that is gone. Main thread only.
//
// Parameters: "name", "guid", "transform", "transform-parent", "transform-autoattach", "dormant" (bool), then
// "item" (name: the item component's path).
class CItemEntityComponent : public IEntityAspect<CItemEntityComponent>, public IItemComponentListener
{
  public:
    static const ComponentTypeId& StaticType();

    CItemEntityComponent();
    /// Lets go of the item component and of the borrowed body.
    ~CItemEntityComponent() override;

    bool SetParams(const ParamMap& params) override;
    /// Drops the item component and the borrowed body, then the common reset.
    void Reset() override;
    void OnAttach() override;
    void OnDetach() override;

    CHitBody* GetHitBody() const override
    {
        return m_hitBody;
    }
    /// The item component bound; null without one.
    IItemComponent* GetItemComponent() const
    {
        return m_item.GetInterface();
    }

    /// Resolves the item component again (attached) or drops it, then borrows its variant's body or none.
    void RefreshItem(bool attached);
    void OnItemChanged(IItemComponent& component) override;

  private:
    // The item reference; tells the entity whenever its target changes, so that it listens to the right
    // component.
    class ItemReference : public QueryComponentInterfaceReference<IItemComponent>
    {
      public:
        explicit ItemReference(CItemEntityComponent& entity) : m_entity(entity)
        {
        }

      protected:
        void OnTargetChanged() override;

      private:
        CItemEntityComponent& m_entity;
    };

    /// A copy of `source` (a variant's body) replaces the entity's body; the same source changes nothing.
    void SetHitBody(CHitBody* source);
    /// Listens to the item component the reference now holds, and no longer to any other.
    void WatchItemComponent();

    ItemReference m_item;
    CHitBody* m_source = nullptr; // the variant's body the copy was made from (not owned)
    std::unique_ptr<CHitBody> m_ownBody;
    CHitBody* m_hitBody = nullptr;       // m_ownBody, or null
    IItemComponent* m_watched = nullptr; // the component listened to, kept alive by m_watchedHold
    CComponentPtr m_watchedHold;
};
