/*
 * Keeps the hidden-objects list for the hidden-object location. Activation events add objects to
 * entries keyed by item name. Refill moves pending entries onto grid places. Collection events
 * count objects off, and an entry with no objects left gets a hide-effect sequence. Update runs
 * these sequences one at a time through m_effectRunner, and the hint picker draws from the shown
 * entries. Location callbacks register the event handlers on the first nested entry, unregister
 * them on the last leave, and reset all list state each time.
 */
#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"

#include "core/Random.h"
#include "effects/CEffectGameTask.h"
#include "effects/CFlashLineParticlesEffect.h"
#include "effects/CFlashLineScaleEffect.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"
#include "game/hiddenobjects/CHiddenObjectController.h"
#include "game/hiddenobjects/DelayedDeleteManager.h"
#include "game/hiddenobjects/uiHiddenObjectController.h"
#include "game/hiddenobjects/uiHiddenObjectFadeOutTask.h"
#include "game/hiddenobjects/uiHiddenObjectParticlesEffectTask.h"
#include "game/locations/LocationParams.h"
#include "scene/CGameManagerListenerHub.h"
#include "tasks/CParallelTaskManager.h"

#include <algorithm>
#include <vector>

namespace
{
using View = uiHiddenObjectSupervisor;
using namespace HiddenObjectEvents;

// Registered, selected and collectable events go to OnNothing, so they change nothing here;
// removal has its own handler, which also does nothing.
SystemEventHandlerEntry<View> s_onRegistered(RegisteredEvent::kKey, &View::OnNothing);
SystemEventHandlerEntry<View> s_onRemoved(RemovedEvent::kKey, &View::OnRemoved);
SystemEventHandlerEntry<View> s_onSelected(SelectedEvent::kKey, &View::OnNothing);
SystemEventHandlerEntry<View> s_onActivated(ActivatedEvent::kKey, &View::OnActivated);
SystemEventHandlerEntry<View> s_onCollectable(CollectableEvent::kKey, &View::OnNothing);
SystemEventHandlerEntry<View> s_onCollected(CollectedEvent::kKey, &View::OnCollected);

// The flash-scale and particle tasks both last kFlashTime. The fade task receives kFadeDelay and
// kFadeTime; all three run inside one parallel sequence.
constexpr float kFlashTime = 0.8f;
constexpr float kFadeDelay = 0.8f;
constexpr float kFadeTime = 0.8f;
} // namespace

const std::array<Vector2<float>, uiHiddenObjectSupervisor::kPlaces>& uiHiddenObjectSupervisor::Places()
{
    // Entries take these offsets in array order, so the first placed entry sits at (163, 26) and
    // the twelfth at (487, 51).
    static const std::array<Vector2<float>, kPlaces> places = {{{163, 26},
                                                                {325, 26},
                                                                {1, 26},
                                                                {487, 26},
                                                                {163, 51},
                                                                {325, 51},
                                                                {163, 1},
                                                                {325, 1},
                                                                {1, 1},
                                                                {487, 1},
                                                                {1, 51},
                                                                {487, 51}}};
    return places;
}

uiHiddenObjectSupervisor::uiHiddenObjectSupervisor()
    : CGenericSystemEventListenerHandler<uiHiddenObjectSupervisor>(false, 0)
{
}

uiHiddenObjectSupervisor::~uiHiddenObjectSupervisor()
{
    // The location listener and the event handlers are removed before Reset, so no callback can
    // reach the list while it is being cleared. Reset then deletes any sequence still queued.
    DelayedDeleteManager::DestroyInstance();
    CGameManagerListenerHub::RemoveLocationListener(this);
    Unregister();
    Reset();
}

void uiHiddenObjectSupervisor::Initialize()
{
    DelayedDeleteManager::Instance();
    CGameManagerListenerHub::AddLocationListener(this);
}

uiHiddenObjectControllerPtr uiHiddenObjectSupervisor::FindEntry(Name itemName) const
{
    auto found = m_entries.find(itemName);
    // Read-only lookup: unlike m_entries[...] in QueueObject, an unknown name adds no entry.
    return found == m_entries.end() ? nullptr : found->second;
}

// --- Locations ---

void uiHiddenObjectSupervisor::OnLocationActivated(const Name& location)
{
    // Only hidden-object locations count, as only they are counted off again when left.
    if (!IsHiddenObjectLocation(location))
        return;
    // Every hidden-object activation clears the list, nested ones included. Only the first
    // activation switches the supervisor on and registers the handlers.
    Reset();
    if (m_nesting++ == 0)
    {
        m_running = true;
        Register();
    }
}

void uiHiddenObjectSupervisor::OnLocationLeaving(const Name& location)
{
    // The count is decremented only while it is positive, so a leave without a matching activation
    // cannot drive it negative. Handlers are unregistered only when it reaches zero.
    if (IsHiddenObjectLocation(location) && m_nesting > 0 && --m_nesting == 0)
    {
        m_running = false;
        Unregister();
    }
    // The list is cleared on leaving any location, not only hidden-object ones.
    Reset();
}

void uiHiddenObjectSupervisor::Reset()
{
    ClearSequences();
    m_shownCount = 0;
    m_nextPlace = 0;
    m_entries.clear();
    m_shown.clear();
    m_pending.clear();
}

void uiHiddenObjectSupervisor::ClearSequences()
{
    // Only sequences still waiting are deleted here. SetTask(nullptr) then drops whatever task the
    // runner holds.
    for (CParallelTaskManager* sequence : m_effectQueue)
        delete sequence;
    m_effectQueue.clear();
    m_effectRunner.SetTask(nullptr);
}

// --- Events ---

bool uiHiddenObjectSupervisor::OnNothing(CHiddenObjectControllerPtr*, DummyEvent*)
{
    return false;
}

bool uiHiddenObjectSupervisor::OnRemoved(CHiddenObjectControllerPtr*, HiddenObjectStatus*)
{
    return false;
}

bool uiHiddenObjectSupervisor::OnActivated(CHiddenObjectControllerPtr* controller, DummyEvent*)
{
    // Both the pointer and the controller it holds must be non-null.
    if (controller && *controller)
    {
        QueueObject(*controller);
        Refill();
    }
    return false;
}

bool uiHiddenObjectSupervisor::OnCollected(CHiddenObjectControllerPtr* controller, DummyEvent*)
{
    if (controller && *controller)
        TakeObject(*controller);
    return false;
}

// --- Entries ---

void uiHiddenObjectSupervisor::QueueObject(const CHiddenObjectControllerPtr& object)
{
    const Name name = object->GetItemName();
    // operator[] inserts an empty slot for a new name. A second object with the same item name
    // joins the existing entry and is not queued again.
    uiHiddenObjectControllerPtr& entry = m_entries[name];
    if (!entry)
    {
        entry = new uiHiddenObjectController();
        // This size caps the box that DrawList gives the entry.
        entry->SetSize(151.0f, 25.0f);
        m_pending.push_back(entry);
    }
    entry->AddObject(object);
}

void uiHiddenObjectSupervisor::Refill()
{
    // The loop stops on the first exhausted bound. m_nextPlace only grows until Reset, so at most
    // twelve entries are ever placed per location. A freed count from TakeObject lets Refill run
    // again, but it cannot reuse a place.
    while (!m_pending.empty() && m_nextPlace < kPlaces && m_shownCount < m_maxShown)
    {
        const uiHiddenObjectControllerPtr entry = m_pending.front();
        m_pending.pop_front();
        entry->SetPlace(Places()[static_cast<size_t>(m_nextPlace)]);
        m_shown.push_back(entry);
        ++m_shownCount;
        ++m_nextPlace;
    }
}

void uiHiddenObjectSupervisor::TakeObject(const CHiddenObjectControllerPtr& object)
{
    if (const CComponentPtr& component = object->GetComponentRef(); component && component->GetParent())
        DelayedDeleteManager::Instance()->Add(component->GetParent());
    // The lookup uses the found item name, not the item name that QueueObject keyed the entry by.
    const uiHiddenObjectControllerPtr entry = FindEntry(object->GetFoundItemName());
    // An object that never joined the entry (made after the draw, collected by a script) counts nothing off: its
    // entry may be done already.
    if (!entry || !entry->RemoveObject(object))
        return;
    if (!entry->GetObjects().empty())
        return;
    // The entry stays in m_shown, so it keeps being drawn while its hide sequence plays.
    --m_shownCount;
    // Recording the serial makes PickRandomObject prefer other entries until the hinted set is
    // cleared.
    if (entry->BeginHintFocus())
        m_hinted.insert(entry->GetSerial());
    HideLabel(entry);
}

void uiHiddenObjectSupervisor::HideLabel(const uiHiddenObjectControllerPtr& entry)
{
    // The three tasks run side by side in one sequence. The sequence waits in m_effectQueue until
    // Update hands it to the runner.
    auto* sequence = new CParallelTaskManager();
    sequence->AddTask(
        new CEffectGameTask(new CFlashLineScaleEffect(entry->GetRect(), entry->GetLineHeight(), kFlashTime)));
    auto* particles = new CFlashLineParticlesEffect(entry->GetRect());
    particles->LoadParticleSystem(ResourceName("psHoLabelHide"));
    sequence->AddTask(new uiHiddenObjectParticlesEffectTask(particles, kFlashTime));
    sequence->AddTask(new uiHiddenObjectFadeOutTask(entry, kFadeDelay, kFadeTime));
    m_effectQueue.push_back(sequence);
}

// --- Frames ---

void uiHiddenObjectSupervisor::Update(float dt)
{
    // Delayed deletions advance every frame, even while a sequence is running.
    DelayedDeleteManager::Instance()->Update(dt);
    CGameTask* running = m_effectRunner.GetTask();
    // A running sequence is stepped until it reports finished. The next sequence is taken on a
    // later call and is not stepped in the frame it is set.
    if (running && !running->IsFinished())
    {
        m_effectRunner.Step(dt);
        return;
    }
    if (m_effectQueue.empty())
    {
        m_effectRunner.SetTask(nullptr);
        return;
    }
    CParallelTaskManager* next = m_effectQueue.front();
    m_effectQueue.pop_front();
    // If the runner refuses the sequence, it is still owned here and is deleted.
    if (!m_effectRunner.SetTask(next))
        delete next;
}

void uiHiddenObjectSupervisor::DrawList(const Box2<float>& rect)
{
    for (const uiHiddenObjectControllerPtr& entry : m_shown)
    {
        const Vector2<float>& place = entry->GetPlace();
        const Vector2<float>& size = entry->GetSize();
        // For example, rect (100, 200)-(900, 400) with place (163, 26) and size (151, 25) gives
        // the box (263, 226)-(414, 251).
        Box2<float> box(rect.min.x + place.x, rect.min.y + place.y, rect.max.x + place.x, rect.max.y + place.y);
        box.max.x = std::min(box.max.x, box.min.x + size.x);
        box.max.y = std::min(box.max.y, box.min.y + size.y);
        entry->Draw(box);
    }
}

// --- Hints ---

uiHiddenObjectControllerPtr uiHiddenObjectSupervisor::PickRandomObject()
{
    // Entries whose objects were all found still sit in m_shown. A zero count still returns null,
    // even though such entries would pass the loop.
    if (m_shownCount == 0)
        return nullptr;
    std::vector<uiHiddenObjectControllerPtr> candidates;
    std::vector<uiHiddenObjectControllerPtr> fresh;
    for (const uiHiddenObjectControllerPtr& entry : m_shown)
    {
        if (!entry->IsHintable())
            continue;
        candidates.push_back(entry);
        if (!m_hinted.count(entry->GetSerial()))
            fresh.push_back(entry);
    }
    if (candidates.empty())
        return nullptr;
    // Once every hintable entry has been hinted, the set is emptied and the pick falls back to all
    // candidates. With three candidates, the pick is Random::Next() % 3.
    if (fresh.empty())
    {
        m_hinted.clear();
        return candidates[static_cast<size_t>(Random::Next()) % candidates.size()];
    }
    return fresh[static_cast<size_t>(Random::Next()) % fresh.size()];
}

void uiHiddenObjectSupervisor::MarkHinted(uint32_t serial)
{
    m_hinted.insert(serial);
}
