#pragma once

#include "components/Fwd.h"
#include "core/StringEdict.h"

#include <array>
#include <functional>

class ComponentTypeId;

// The 24 built-in component types in their fixed order. The table drives the factory's creator registration
// (and its log lines) and the global manager's type registration. An entry gets its component class when the
// library that builds the class registers it at start-up (RegisterComponentType<T>, ComponentRegistration.h);
// until then the entry has no creator and its type cannot be created. The base-only ids ("behavior",
// "aggregate", "debug.view", "entity", "graphics") have no entry; the game's "hiddenobject" is registered by
// the game itself. Main thread only.
class ComponentTypeTable
{
  public:
    using ComponentCreator = std::function<CComponent*()>;
    using ManagerCreator = std::function<CComponentManager*()>;

    struct Entry
    {
        const ComponentTypeId& (*type)();
        ComponentCreator componentCreator;
        ManagerCreator managerCreator;
    };

    static constexpr size_t kSize = 24;

    static const std::array<Entry, kSize>& Entries();
    /// The entry of a full type name, or null for a type outside the table.
    static const Entry* Find(Name type);

    /// Gives the entry of `type` its creators (replacing earlier ones) and passes them on to the factory and
    /// the global component manager when they exist already. False for a type outside the table or a missing
    /// creator.
    static bool SetCreators(const ComponentTypeId& type, ComponentCreator componentCreator,
                            ManagerCreator managerCreator);

  private:
    static std::array<Entry, kSize>& MutableEntries();
};
