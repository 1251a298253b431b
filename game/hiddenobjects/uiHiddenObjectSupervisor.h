#pragma once

#include "core/Box2.h"
#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "core/Vector2.h"
#include "game/hiddenobjects/Fwd.h"
#include "game/hiddenobjects/HiddenObjectEvents.h"
#include "scene/CLocationManagerListener.h"
#include "tasks/CTaskController.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>

class CParallelTaskManager;

// The list of objects to find on the hidden-objects panel: every object the supervisor activates (22:3) joins the
// entry of its item name and becomes collectable; entries take the twelve grid places in arrival order (places
// are not reused while the location is current: later entries wait, their objects collectable all the same). A
// find (22:5) counts the object off its entry and hands its aggregate to the DelayedDeleteManager; an entry whose
// objects are all found is crossed out and faded by an effect sequence, one sequence after another. It also picks
// entries for the hint system. A self-destroying singleton; main thread only.
class uiHiddenObjectSupervisor : public Singleton<uiHiddenObjectSupervisor, SingletonBehavior::SelfDestroy>,
                                 public CGenericSystemEventListenerHandler<uiHiddenObjectSupervisor>,
                                 public CLocationManagerListener
{
  public:
    static constexpr int32_t kPlaces = 12;
    /// The grid places' offsets from the list's top-left corner, in the order entries take them.
    static const std::array<Vector2<float>, kPlaces>& Places();

    ~uiHiddenObjectSupervisor() override;
    /// Makes the DelayedDeleteManager and joins the location listeners.
    void Initialize() override;

    /// Every frame: the delayed deletions, then the effect sequences.
    void Update(float dt);
    /// Draws the placed entries into the list's rectangle.
    void DrawList(const Box2<float>& rect);
    /// A shown, hintable entry, preferring those not picked before (all again once every one was); null when no
    /// entry is shown.
    uiHiddenObjectControllerPtr PickRandomObject();
    void MarkHinted(uint32_t serial);

    void Reset();

    void OnLocationActivated(const Name& location) override;
    void OnLocationLeaving(const Name& location) override;

    // Handler-table members (category 22); none marks the event handled.
    bool OnNothing(CHiddenObjectControllerPtr* controller, DummyEvent* payload);
    bool OnRemoved(CHiddenObjectControllerPtr* controller, HiddenObjectStatus* previous);
    bool OnActivated(CHiddenObjectControllerPtr* controller, DummyEvent* payload);
    bool OnCollected(CHiddenObjectControllerPtr* controller, DummyEvent* payload);

    const std::map<Name, uiHiddenObjectControllerPtr>& GetEntries() const
    {
        return m_entries;
    }
    /// The entry of that item name, or null.
    uiHiddenObjectControllerPtr FindEntry(Name itemName) const;
    const std::deque<uiHiddenObjectControllerPtr>& GetShown() const
    {
        return m_shown;
    }
    const std::deque<uiHiddenObjectControllerPtr>& GetPending() const
    {
        return m_pending;
    }
    int32_t GetShownCount() const
    {
        return m_shownCount;
    }
    bool IsRunning() const
    {
        return m_running;
    }
    size_t GetQueuedSequences() const
    {
        return m_effectQueue.size();
    }

  private:
    friend class Singleton<uiHiddenObjectSupervisor, SingletonBehavior::SelfDestroy>;
    uiHiddenObjectSupervisor();

    void QueueObject(const CHiddenObjectControllerPtr& object);
    void Refill();
    void TakeObject(const CHiddenObjectControllerPtr& object);
    void HideLabel(const uiHiddenObjectControllerPtr& entry);
    void ClearSequences();

    bool m_running = false;
    int32_t m_nesting = 0;
    int32_t m_nextPlace = 0;
    int32_t m_shownCount = 0;
    int32_t m_maxShown = kPlaces;
    std::map<Name, uiHiddenObjectControllerPtr> m_entries;
    std::deque<uiHiddenObjectControllerPtr> m_shown;
    std::deque<uiHiddenObjectControllerPtr> m_pending;
    CTaskController m_effectRunner;
    std::deque<CParallelTaskManager*> m_effectQueue; // owned until the runner takes them
    std::set<uint32_t> m_hinted;
};
