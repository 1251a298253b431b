/*
 * Runs the hidden-object search of a location. Location callbacks obtain the location's saved
 * context and, on the outermost activation of a location that takes part, start the search. Start
 * joins events and updates, refreshes the manager's controllers and selects objects, either
 * resuming the saved selection or drawing a new one. Each update activates selected objects up to
 * a limit. Once all are found and gone, or removed, it posts a complete event after a short wait.
 * Event handlers keep the counts and write selected, collected and complete state into the
 * context, which is saved when the location is deactivated.
 */
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"

#include "components/CComponentFactory.h"
#include "components/ComponentQuery.h"
#include "components/ComponentTypeId.h"
#include "core/CParamValue.h"
#include "core/CSettingsManager.h"
#include "core/CSystemEventManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/SettingsSection.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"
#include "game/hiddenobjects/CHiddenObjectController.h"
#include "game/hiddenobjects/CHiddenObjectGameContext.h"
#include "game/inventory/ItemProtoParams.h"
#include "game/locations/LocationParams.h"
#include "scene/CGameManagerListenerHub.h"
#include "scene/CSceneEventDispatcher.h"
#include "script/ScriptHooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using Supervisor = CHiddenObjectSupervisor;
using namespace HiddenObjectEvents;

// Each entry binds an event key to a supervisor method. Registered, Activated and Collectable go
// to OnNothing, so they change nothing here.
SystemEventHandlerEntry<Supervisor> s_onRegistered(RegisteredEvent::kKey, &Supervisor::OnNothing);
SystemEventHandlerEntry<Supervisor> s_onRemoved(RemovedEvent::kKey, &Supervisor::OnRemoved);
SystemEventHandlerEntry<Supervisor> s_onSelected(SelectedEvent::kKey, &Supervisor::OnSelected);
SystemEventHandlerEntry<Supervisor> s_onActivated(ActivatedEvent::kKey, &Supervisor::OnNothing);
SystemEventHandlerEntry<Supervisor> s_onCollectable(CollectableEvent::kKey, &Supervisor::OnNothing);
SystemEventHandlerEntry<Supervisor> s_onCollected(CollectedEvent::kKey, &Supervisor::OnCollected);
SystemEventHandlerEntry<Supervisor> s_onComplete(CompleteEvent::kKey, &Supervisor::OnComplete);
SystemEventHandlerEntry<Supervisor> s_onFoundClick(FoundClickEvent::kKey, &Supervisor::OnFoundClick);

const char* const kChannel = "game.hiddenobject";

/// Swaps element i with element Random mod (i + 1), i from 1 up: the same draw for the same seed everywhere.
template <class T> void Shuffle(std::vector<T>& list)
{
    // Example for three elements: i = 1 swaps index 1 with Next % 2, then i = 2 swaps index 2 with
    // Next % 3. Empty and one-element lists are left alone.
    for (size_t i = 1; i < list.size(); ++i)
        std::swap(list[i], list[static_cast<size_t>(Random::Next()) % (i + 1)]);
}

/// The float `key` of the section into `out` when it is a finite number; one that is not keeps `out` (an endless
/// hold would keep every found object for good), with a warning.
void ReadSeconds(const Settings::Section& section, const char* key, float& out)
{
    float value = 0.0f;
    // A missing key returns before any check, so the default set by ReadSettings stays.
    if (!section.GetFloat(Name(key), value))
        return;
    if (!std::isfinite(value))
    {
        LogPrint(LOG_WARN, kChannel, "\"%s\" of \"game/hiddenobject\" is not a finite number; %g is used", key,
                 double(out));
        return;
    }
    out = value;
}

float CollectHoldTime()
{
    // Script hooks read through Instance(), so they see the values of the latest ReadSettings.
    return CHiddenObjectSupervisor::Instance()->GetSettings().collectHoldTime;
}
float CollectEffectTime()
{
    return CHiddenObjectSupervisor::Instance()->GetSettings().collectEffectTime;
}
} // namespace

CHiddenObjectSupervisor::CHiddenObjectSupervisor() : CGenericSystemEventListenerHandler<CHiddenObjectSupervisor>(0)
{
    // The supervisor listens to its own manager; those calls feed m_addedCount and m_removedCount.
    m_manager.AddListener(this);
}

CHiddenObjectSupervisor::~CHiddenObjectSupervisor()
{
    CGameManagerListenerHub::RemoveLocationListener(this);
    // The null check lets the destructor run after the update manager is gone.
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    m_manager.RemoveListener(this);
    // Listeners are removed before the containers are cleared, and Clear makes no listener calls.
    m_manager.Clear();
    m_activated.clear();
    m_contexts.clear();
}

void CHiddenObjectSupervisor::Initialize()
{
    CGameManagerListenerHub::AddLocationListener(this);
    ReadSettings();
}

void CHiddenObjectSupervisor::Install()
{
    // Calling Instance first creates the singleton before the accessor, global callbacks and
    // script hooks are pointed at it.
    CHiddenObjectSupervisor::Instance();
    IHiddenObjectSupervisor::SetAccessor([] { return CHiddenObjectSupervisor::Instance(); });
    IHiddenObjectGlobalCallbacks::Install(CHiddenObjectSupervisor::Instance());
    // The play hooks are read, changed and written back whole, so the other hooks in the structure
    // keep their values.
    ScriptHooks::Play hooks = ScriptHooks::GetPlay();
    hooks.collectHoldTime = &CollectHoldTime;
    hooks.collectEffectTime = &CollectEffectTime;
    ScriptHooks::SetPlay(hooks);
}

void CHiddenObjectSupervisor::Uninstall()
{
    // Undoes Install's registrations; the singleton itself stays.
    IHiddenObjectSupervisor::SetAccessor({});
    IHiddenObjectGlobalCallbacks::Install(nullptr);
    ScriptHooks::Play hooks = ScriptHooks::GetPlay();
    hooks.collectHoldTime = nullptr;
    hooks.collectEffectTime = nullptr;
    ScriptHooks::SetPlay(hooks);
}

void CHiddenObjectSupervisor::ReadSettings()
{
    // Defaults are restored first, so a missing section or key leaves that setting at its default.
    m_settings = CHiddenObjectSettings();
    const Settings::Section* section =
        CSettingsManager::Instance()->FindSection(Name("game/hiddenobject"), Settings::CURRENT);
    if (!section)
        return;
    ReadSeconds(*section, "collect-effect-time", m_settings.collectEffectTime);
    ReadSeconds(*section, "collect-hold-time", m_settings.collectHoldTime);
    section->GetString(Name("collect-global-callback"), m_settings.collectGlobalCallback);
    section->GetString(Name("complete-global-callback"), m_settings.completeGlobalCallback);
}

void CHiddenObjectSupervisor::ResetCounts()
{
    m_activeCount = 0;
    m_selectedCount = 0;
    m_foundCount = 0;
    m_goneCount = 0;
    m_activated.clear();
}

CHiddenObjectGameContextPtr CHiddenObjectSupervisor::ObtainContext(Name location)
{
    // An existing context is reused, so a location is loaded only once while its context is held;
    // OnLocationDeactivated drops it.
    if (CHiddenObjectGameContextPtr found = FindContext(location))
        return found;
    if (location.Empty())
        return nullptr;
    CHiddenObjectGameContextPtr context(new CHiddenObjectGameContext(location));
    // The result is not checked: the name is non-empty here, and Load fails only for an empty
    // name.
    context->Load();
    m_contexts[location] = context;
    return context;
}

CHiddenObjectGameContextPtr CHiddenObjectSupervisor::FindContext(Name location) const
{
    auto found = m_contexts.find(location);
    return found == m_contexts.end() ? nullptr : found->second;
}

CHiddenObjectGameContext* CHiddenObjectSupervisor::CurrentContext() const
{
    auto found = m_contexts.find(m_location);
    return found == m_contexts.end() ? nullptr : found->second.get();
}

IHiddenObjectControllerPtr CHiddenObjectSupervisor::FindController(const CComponent* component) const
{
    const auto* hidden = dynamic_cast<const CHiddenObjectComponent*>(component);
    return hidden ? IHiddenObjectControllerPtr(m_manager.FindController(hidden).get()) : nullptr;
}

bool CHiddenObjectSupervisor::TakesPart(Name location) const
{
    const CHiddenObjectGameContextPtr context = FindContext(location);
    // A location with no context yet takes part. One loaded as complete does not, so a finished
    // search is not started again.
    return !context || context->IsFresh();
}

// --- Locations ---

void CHiddenObjectSupervisor::OnLocationActivating(const Name& location)
{
    // m_location is set for every location, but only hidden-object locations get a context, so
    // CurrentContext finds none elsewhere.
    m_location = location;
    if (IsHiddenObjectLocation(location))
        ObtainContext(location);
    // m_groupsToSelect feeds SelectObjects, where -1 means every non-obligatory multi-object
    // group.
    m_groupsToSelect = GetLocationGroupsToSelect(location);
}

void CHiddenObjectSupervisor::OnLocationActivationDone(const Name& location)
{
    if (!IsHiddenObjectLocation(location) || !TakesPart(location))
        return;
    // Activations nest, and only the first one starts the search with fresh counts. E.g. two
    // nested activations start once and need two deactivations to stop.
    if (++m_nesting == 1)
    {
        ResetCounts();
        m_running = true;
        Start();
    }
}

void CHiddenObjectSupervisor::OnLocationDeactivating(const Name& location)
{
    // The m_nesting check keeps a deactivation without a matching start from driving the counter
    // below zero.
    if (!IsHiddenObjectLocation(location) || !TakesPart(location) || m_nesting == 0)
        return;
    if (--m_nesting == 0)
    {
        m_running = false;
        Stop();
        // Counts are reset after Stop, so nothing from this search carries into the next one.
        ResetCounts();
    }
}

void CHiddenObjectSupervisor::OnLocationDeactivated(const Name& location)
{
    // m_location is cleared only when it names this location, so deactivating another location
    // keeps it.
    if (location == m_location)
        m_location = Name();
    if (!IsHiddenObjectLocation(location) || location.Empty())
        return;
    auto found = m_contexts.find(location);
    if (found == m_contexts.end())
        return;
    // The context is saved before it is erased; the next ObtainContext for this location loads it
    // afresh.
    found->second->Save();
    m_contexts.erase(found);
}

// --- The search ---

void CHiddenObjectSupervisor::Start()
{
    // Register joins the event handlers. A purge and a forced sync make the controller list match
    // the scene before SelectObjects reads it.
    Register();
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
    m_manager.Purge();
    m_manager.Synchronize(true);
    SelectObjects();
}

void CHiddenObjectSupervisor::Stop()
{
    Unregister();
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    m_manager.Purge();
    // Clear drops all controllers without remove notifications, and the add and remove counters
    // restart at zero.
    m_manager.Clear();
    m_addedCount = 0;
    m_removedCount = 0;
}

void CHiddenObjectSupervisor::SelectObjects()
{
    const CHiddenObjectManager::Controllers controllers = m_manager.GetControllers();
    // With no controllers, nothing is selected and the saved selection is left as it is.
    if (controllers.empty())
        return;
    std::vector<CHiddenObjectControllerPtr> chosen;
    CHiddenObjectGameContext* context = CurrentContext();
    bool resumed = false;
    if (context && context->HasSelection())
    {
        // Resume: the objects of the names still to find are chosen again; those of found names are collected
        // now, and a found name without an object left counts as one object found and gone.
        std::map<Name, uint32_t> collectedNow;
        // Worked example: Collected {A, B}, Selected {A, B, C}, one controller named A and two
        // named C. A is set Collected (count 1) and both C are chosen (matched 2). B has no object
        // (absent 1), so m_selectedCount grows by 4 and m_foundCount and m_goneCount by 1.
        for (Name name : context->Collected())
            collectedNow[name] = 0;
        uint32_t matched = 0;
        for (const CHiddenObjectControllerPtr& controller : controllers)
        {
            // Controllers past Registered keep their status, in the resume and in the draw alike.
            if (controller->GetStatus() != Registered)
                continue;
            const Name name = controller->GetItemName();
            auto collected = collectedNow.find(name);
            if (collected != collectedNow.end())
            {
                controller->SetStatus(Collected);
                ++collected->second;
            }
            else if (context->Selected().count(name))
            {
                chosen.push_back(controller);
                ++matched;
            }
        }
        uint32_t counted = 0;
        uint32_t absent = 0;
        for (const auto& [name, count] : collectedNow)
        {
            counted += count;
            absent += count == 0 ? 1 : 0;
        }
        // Any matched, collected or absent saved name counts as a resume. Only when all three are
        // zero is a new draw made.
        resumed = matched + counted + absent > 0;
        if (resumed)
        {
            m_selectedCount += matched + counted + absent;
            m_foundCount += absent;
            m_goneCount += absent;
        }
        else
        {
            // Nothing the saved search chose is in the scene (its objects were renamed or taken out since): with
            // nothing to find the location could never complete.
            LogPrint(LOG_WARN, kChannel,
                     "Location \"%s\" - no object of the saved selection is in the scene: drawn anew",
                     m_location.c_str());
            // The saved selection is cleared, so it holds only names inserted afterwards by
            // OnSelected.
            context->Selected().clear();
        }
    }
    if (!resumed)
    {
        // Draw: controllers are grouped by item name, and a listener can veto a name through
        // CanSelectHiddenObject. Every obligatory name that passes enters the selection.
        std::map<Name, std::vector<CHiddenObjectControllerPtr>> groups;
        std::set<Name> obligatory;
        std::set<Name> others;
        for (const CHiddenObjectControllerPtr& controller : controllers)
        {
            if (controller->GetStatus() != Registered)
                continue;
            const Name name = controller->GetItemName();
            bool allow = true;
            NotifyListeners(
                [&](CHiddenObjectSupervisorListener* listener) { listener->CanSelectHiddenObject(name, allow); });
            if (!allow)
                continue;
            groups[name].push_back(controller);
            if (!name.Empty() && GetItemProtoBool(name, ItemFlags::Obligatory()))
                obligatory.insert(name);
            else
                others.insert(name);
        }
        // Non-obligatory names with exactly one controller move from others to singles, so others
        // keeps only multi-object groups.
        std::vector<Name> singles;
        for (const auto& [name, members] : groups)
            if (members.size() == 1 && others.erase(name))
                singles.push_back(name);
        Shuffle(singles);

        // Worked example: three slots left after the obligatory names, m_groupsToSelect 2 and one
        // obligatory multi-object group. take is 2 - 1 = 1 random group from others, and the
        // remaining 2 slots take the first two shuffled singles.
        int32_t slots = static_cast<int32_t>(kSlots) - static_cast<int32_t>(obligatory.size());
        int32_t multiObligatory = 0;
        for (Name name : obligatory)
            multiObligatory += groups[name].size() > 1 ? 1 : 0;
        // When obligatory names use every slot, no other group or single is added.
        if (slots > 0)
        {
            const int32_t groupCount = static_cast<int32_t>(others.size());
            int32_t take = m_groupsToSelect == -1 ? groupCount : m_groupsToSelect - multiObligatory;
            // take is capped at the groups available. At zero or below, no group is drawn and all
            // the slots go to singles.
            take = std::min(take, groupCount);
            std::vector<Name> drawn(others.begin(), others.end());
            Shuffle(drawn);
            if (take > 0)
            {
                slots -= take;
                for (int32_t i = 0; i < take; ++i)
                {
                    others.erase(drawn[static_cast<size_t>(i)]);
                    obligatory.insert(drawn[static_cast<size_t>(i)]);
                }
            }
            for (size_t i = 0; slots > 0 && i < singles.size(); ++i, --slots)
                obligatory.insert(singles[i]);
        }
        // Every object of a chosen name is selected, so total counts objects, not names. It
        // becomes both the activation limit and the selected count.
        uint32_t total = 0;
        for (Name name : obligatory)
        {
            const std::vector<CHiddenObjectControllerPtr>& members = groups[name];
            total += static_cast<uint32_t>(members.size());
            chosen.insert(chosen.end(), members.begin(), members.end());
        }
        m_activationLimit = total;
        m_selectedCount = total;
    }
    // The chosen objects are shuffled before they are set Selected, whether resumed or drawn.
    Shuffle(chosen);
    for (const CHiddenObjectControllerPtr& controller : chosen)
        controller->SetStatus(Selected);
}

void CHiddenObjectSupervisor::ActivateObjects()
{
    const CHiddenObjectManager::Controllers controllers = m_manager.GetControllers();
    for (const CHiddenObjectControllerPtr& controller : controllers)
    {
        if (controller->GetStatus() != Selected)
            continue;
        // At most m_activationLimit objects are active at once. OnCollected lowers m_activeCount,
        // which frees a place on a later update.
        if (m_activeCount >= static_cast<int32_t>(m_activationLimit))
            continue;
        ++m_activeCount;
        // m_activated records which objects this loop counted, so OnCollected decrements only for
        // those.
        m_activated.insert(controller);
        controller->SetStatus(Active);
    }
}

void CHiddenObjectSupervisor::Update(float dt)
{
    // Each frame picks up new components, drops lost ones and activates selected objects, all
    // before testing completion.
    m_manager.Synchronize(false);
    m_manager.Purge();
    ActivateObjects();

    // Done when nothing is active and every selected object was found and gone, e.g. selected 4,
    // found 4, gone 4, active 0.
    const bool allGone =
        m_activeCount == 0 && m_selectedCount > 0 && m_foundCount >= m_selectedCount && m_goneCount >= m_foundCount;
    // Or done when, after some controllers were added, the manager removed at least as many as
    // were selected.
    const bool allRemoved =
        m_selectedCount > 0 && m_addedCount > 0 && m_removedCount > 0 && m_removedCount >= m_selectedCount;
    // If neither holds, the timer is left untouched, so a wait already begun continues from its
    // remaining time.
    if (!allGone && !allRemoved)
        return;
    LogPrint(LOG_TRACE, kChannel, "Complete (#0 = %s, #1 = %s)", allGone ? "yes" : "no", allRemoved ? "yes" : "no");
    // The wait starts when the condition is first seen. Restarting it whenever a frame is as long as the time left
    // (as a test of dt against the timer would) never completes on a machine whose frames take half a second.
    if (m_completeTimer <= 0.0f)
    {
        m_completeTimer = 0.5f;
        return;
    }
    // Trace with 0.1-second frames: the first sight sets 0.5, then later frames leave 0.4, 0.3,
    // 0.2 and 0.1. The last is no more than dt, so the event is posted on the fourth frame after
    // the one that set the timer.
    m_completeTimer -= dt;
    if (m_completeTimer <= dt)
    {
        m_completeTimer = 0.0f;
        // ResetCounts zeroes m_selectedCount, so neither condition can hold again until
        // SelectObjects sets it.
        ResetCounts();
        CCommonCustomEventSource::Instance()->Post(CustomEventPtr(new CompleteEvent()));
    }
}

// --- Events ---

Name CHiddenObjectSupervisor::ObjectPath(const CHiddenObjectController& controller)
{
    return controller.GetObjectPath();
}

bool CHiddenObjectSupervisor::OnNothing(CHiddenObjectControllerPtr*, DummyEvent*)
{
    // Handler for events the supervisor does not act on. Like every handler here, it returns
    // false.
    return false;
}

bool CHiddenObjectSupervisor::OnRemoved(CHiddenObjectControllerPtr*, HiddenObjectStatus*)
{
    // Each removal counts one object gone, which the allGone test in Update compares with the
    // found count.
    ++m_goneCount;
    return false;
}

bool CHiddenObjectSupervisor::OnSelected(CHiddenObjectControllerPtr* controller, DummyEvent*)
{
    CHiddenObjectGameContext* context = CurrentContext();
    if (!context || !controller || !*controller)
        return false;
    const Name name = (*controller)->GetItemName();
    // Unnamed objects are not saved, so a resumed search cannot match them by name.
    if (!name.Empty())
        context->Selected().insert(name);
    return false;
}

bool CHiddenObjectSupervisor::OnCollected(CHiddenObjectControllerPtr* header, DummyEvent*)
{
    if (!header || !*header)
        return false;
    const CHiddenObjectControllerPtr controller = *header;
    const CComponentPtr component = controller->GetComponentRef();
    // A scene-object proxy in the aggregate lets go of its scene object now.
    if (component && component->GetParent())
    {
        // The proxy is looked up from the component through its parent. Its children are detached
        // and it is reset before it leaves the aggregate.
        const CComponentPtr proxy =
            QueryComponentGeneric(component.get(), QueryDomain::Parent, QueryMatch::Type, QueryCriterion::Complete,
                                  ComponentTypes::ProxySceneObject().GetFull());
        if (proxy)
        {
            proxy->DetachChildren();
            proxy->Reset();
            proxy->Detach();
        }
    }
    const Name name = controller->GetFoundItemName();
    if (CHiddenObjectGameContext* context = CurrentContext(); context && !name.Empty())
        context->Collected().insert(name);
    // Only objects this supervisor activated lower the active count, so a collect without
    // activation cannot drive it negative.
    if (m_activated.erase(controller))
        --m_activeCount;
    ++m_foundCount;
    if (CSceneEventDispatcher* dispatcher = CSceneEventDispatcher::InstancePointer())
        dispatcher->FireHiddenCollect(ObjectPath(*controller));
    return false;
}

bool CHiddenObjectSupervisor::OnComplete(DummyEvent*, DummyEvent*)
{
    // Without a current location nothing is marked, since there is no context to save.
    if (m_location.Empty())
        return false;
    if (CHiddenObjectGameContext* context = CurrentContext())
        context->SetComplete(true);
    if (CSceneEventDispatcher* dispatcher = CSceneEventDispatcher::InstancePointer())
        dispatcher->FireLocationHiddenComplete(m_location);
    return false;
}

bool CHiddenObjectSupervisor::OnFoundClick(CHiddenObjectControllerPtr* controller, MouseButtonInputEvent* click)
{
    if (!controller || !*controller || !click)
        return false;
    if (CSceneEventDispatcher* dispatcher = CSceneEventDispatcher::InstancePointer())
        dispatcher->FireHiddenClickActive(ObjectPath(**controller), click->x, click->y, click->button);
    return false;
}

// --- Manager ---

void CHiddenObjectSupervisor::OnControllerAdded(CHiddenObjectControllerPtr)
{
    // These counters feed the allRemoved test in Update and restart at zero in Stop.
    ++m_addedCount;
}

void CHiddenObjectSupervisor::OnControllerRemoved(CHiddenObjectControllerPtr)
{
    ++m_removedCount;
}
