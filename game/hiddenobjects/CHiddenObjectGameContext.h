#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/hiddenobjects/Fwd.h"

#include <set>

// The hidden-object state of one location, kept in the settings section named after the location: "ho-complete"
// (bool), "ho-selected" and "ho-collected" (arrays of names). Read from the merged view, written into the "user"
// domain, which the game profile stores with the player's profile. Main thread only.
class CHiddenObjectGameContext : public SmartBase::Simple
{
  public:
    using Names = std::set<Name>;

    explicit CHiddenObjectGameContext(Name sectionName) : m_sectionName(sectionName)
    {
    }

    /// Reset, then the three keys; a key of another kind, and an array element that is not a name, are skipped.
    /// False without a section name.
    bool Load();
    /// False without a section name.
    bool Save() const;
    /// Both sets empty, not complete, fresh, no selection.
    void Reset();

    Name GetSectionName() const
    {
        return m_sectionName;
    }
    Names& Selected()
    {
        return m_selected;
    }
    Names& Collected()
    {
        return m_collected;
    }
    const Names& Selected() const
    {
        return m_selected;
    }
    const Names& Collected() const
    {
        return m_collected;
    }
    bool IsComplete() const
    {
        return m_complete;
    }
    void SetComplete(bool complete)
    {
        m_complete = complete;
    }
    /// The location was not complete when the context was loaded.
    bool IsFresh() const
    {
        return m_fresh;
    }
    /// Names were selected when the context was loaded.
    bool HasSelection() const
    {
        return m_hasSelection;
    }

  private:
    Name m_sectionName;
    Names m_selected;
    Names m_collected;
    bool m_complete = false;
    bool m_fresh = true;
    bool m_hasSelection = false;
};
