#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <map>
#include <memory>

class xguiCursor;

// The cursors by name, made through xguiCursorFactory and owned here until the manager is cleared, and the aliases:
// other names that mean a cursor name (one step, never a chain). Created on first use, lives to the end of the
// process; clearing it first takes every cursor away from the cursor controller. Log channel "xgui.cursor.manager".
// Main thread only.
class xguiCursorManager : public Singleton<xguiCursorManager, SingletonBehavior::SelfDestroy>
{
  public:
    /// Clear.
    ~xguiCursorManager() override;

    /// A new cursor of the factory's type `type` under `name`. Null, with an error, for an empty type or name, or
    /// when the factory makes none. A cursor of that name already there is logged as a duplicate and answered.
    xguiCursor* CreateCursor(Name type, Name name);
    /// The cursor under the name, or under the name the alias `name` stands for; null for the empty name and for
    /// names without a cursor.
    xguiCursor* FindCursor(Name name) const;

    /// Stores `alias` -> `name` unless either of them is already an alias; false then.
    bool BindAlias(Name alias, Name name);
    bool IsAlias(Name name) const
    {
        return m_aliases.count(name) != 0;
    }
    /// The name the alias stands for, or the empty name.
    Name ResolveAlias(Name alias) const;

    /// Empties the cursor controller's name stack, default and override names and hides and forgets its current
    /// cursor (when the controller exists); then destroys every cursor and forgets every alias.
    void Clear();

    size_t GetCursorCount() const
    {
        return m_cursors.size();
    }

  private:
    friend class Singleton<xguiCursorManager, SingletonBehavior::SelfDestroy>;
    xguiCursorManager() = default;

    std::map<Name, std::unique_ptr<xguiCursor>> m_cursors;
    std::map<Name, Name> m_aliases;
};
