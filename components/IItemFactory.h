#pragma once

#include "components/InstalledAccessor.h"
#include "core/StringEdict.h"

#include <functional>
#include <memory>
#include <utility>

class IItem;

// Makes items from their prototype ids for the item components. The game's item factory implements it and
// installs an accessor at start-up (the accessor may create the factory on first use); tests install doubles.
// Main thread only.
class IItemFactory
{
  public:
    using Accessor = InstalledAccessor<IItemFactory>::Accessor;

    virtual ~IItemFactory() = default;
    /// A new item owned by the caller, or null when the id has no prototype.
    virtual std::unique_ptr<IItem> CreateItem(Name id) = 0;

    /// Installs (or, with an empty accessor, removes) the way to reach the factory.
    static void SetAccessor(Accessor accessor)
    {
        InstalledAccessor<IItemFactory>::Set(std::move(accessor));
    }
    /// The installed factory; null when none is installed or the accessor answers none.
    static IItemFactory* Get()
    {
        return InstalledAccessor<IItemFactory>::Get();
    }
    /// An item of that id from the installed factory; null, with a warning on "item" when no factory is
    /// installed.
    static std::unique_ptr<IItem> Create(Name id);
};
