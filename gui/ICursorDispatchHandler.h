#pragma once

#include "core/StringEdict.h"

// Turns the cursor name of whatever lies under the pointer into the cursor shown; the game's interface implements
// it and hands it to CCursorDispatcher.
class ICursorDispatchHandler
{
  public:
    virtual ~ICursorDispatchHandler() = default;
    /// `name` may be empty: nothing with a cursor of its own is under the pointer.
    virtual void OnCursorDispatch(Name name) = 0;
};
