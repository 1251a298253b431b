#pragma once

#include "core/Factory.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/inventory/CItem.h"

#include <memory>

// Makes items from their prototypes: the creator is chosen by the prototype's "type"; the item then takes the
// prototype's kind, name and display text. "regular", "interactive" and "hiddenobject" all make a plain CItem.
// Created on first use, destroyed at process exit. Main thread only.
class CItemFactory : public FactoryWithParameter<CItem, Name>,
                     public Singleton<CItemFactory, SingletonBehavior::SelfDestroy>
{
  public:
    ~CItemFactory() override;
    /// Enters CreateRegularItem under the three kind keys.
    void Initialize() override;

    /// A new item owned by the caller; null, without a message, when the id has no prototype, its type has no
    /// creator or the creator makes none.
    std::unique_ptr<CItem> CreateItem(Name id) const;

    /// A plain item of the id.
    static CItem* CreateRegularItem(const Name& id);

    /// Lets the item components make their items here (IItemFactory's accessor). The game installs it at
    /// start-up; an empty accessor removes it again (UninstallAccessor).
    static void InstallAccessor();
    static void UninstallAccessor();

  private:
    friend class Singleton<CItemFactory, SingletonBehavior::SelfDestroy>;
    CItemFactory();
};
