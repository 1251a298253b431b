#pragma once

#include "core/StringEdict.h"

#include <functional>
#include <memory>

class IItem;

// Makes items from their prototype ids for the item components. The game's item factory implements it and
// installs an accessor at start-up (the accessor may create the factory on first use); tests install doubles.
// Main thread only.
class IItemFactory
{
  public:
    using Accessor = std::function<IItemFactory*()>;

    virtual ~IItemFactory() = default;
    /// A new item owned by the caller, or null when the id has no prototype.
    virtual std::unique_ptr<IItem> CreateItem(Name id) = 0;

    /// Installs (or, with an empty accessor, removes) the way to reach the factory.
    static void SetAccessor(Accessor accessor);
    /// The installed factory; null when none is installed or the accessor answers none.
    static IItemFactory* Get();
    /// An item of that id from the installed factory; null, with a warning on "item" when no factory is
    /// installed.
    static std::unique_ptr<IItem> Create(Name id);
};
