#pragma once

#include "core/Singleton.h"
#include "gui/ICursorDispatchHandler.h"
#include "scene/CLocationManagerListener.h"

#include <array>
#include <cstdint>

// Decides which game cursor is shown. Four sources each hold a cursor type (see CursorTypes.h) and the highest
// source holding one wins: 0 the default (the scripts' default cursor, 2 after every location activation, never 0 or
// 1), 1 the hovered object's cursor (from the toolkit's cursor dispatch), 2 the scripts' cursor, 3 the inventory
// ("use" while an item is in hand, else 0). The winner becomes the toolkit's default cursor and, for the arrow, its
// action icon. Made by the interface controller, which deletes it. Main thread only.
class uiCursorDispatcher : public Singleton<uiCursorDispatcher, SingletonBehavior::DoNotSelfDestroy>,
                           public ICursorDispatchHandler,
                           public CLocationManagerListener
{
  public:
    enum Source : int32_t
    {
        DefaultSource = 0,
        HoverSource = 1,
        ScriptSource = 2,
        InventorySource = 3,
        SourceCount = 4
    };

    /// Leaves the location listeners and takes itself from the toolkit's cursor dispatch.
    ~uiCursorDispatcher() override;
    /// Becomes the toolkit's cursor dispatch handler, joins the location listeners, sets the sources to 2, 0, 0, 0
    /// and refreshes.
    void Initialize() override;

    /// The type of source 0..3; 0 for any other index.
    int32_t GetCursor(int32_t source) const;
    /// Stores the type in the source (source 0 takes 0 and 1 as 2; other indices store nothing), then refreshes.
    void SetCursor(int32_t source, int32_t type);
    /// Shows the cursor of the highest source holding a type.
    void Refresh();

    /// The hovered object's cursor name: source 1, then a refresh.
    void OnCursorDispatch(Name name) override;
    /// A location is about to be activated: the sources go back to 2, 0, 0, 0.
    void OnLocationActivating(const Name& location) override;

    /// The type the sources give: the highest non-zero one, 0 when all are 0.
    int32_t GetEffectiveCursor() const;

  private:
    friend class Singleton<uiCursorDispatcher, SingletonBehavior::DoNotSelfDestroy>;
    uiCursorDispatcher() = default;

    void ResetSources();

    std::array<int32_t, SourceCount> m_sources{};
    bool m_listening = false;
};
