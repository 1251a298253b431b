/*
 * Keeps one request queue per interface id and works it off one tick at a time. QueueRequest
 * removes the queued requests that a new one contradicts, adds the step it depends on, and numbers
 * each request. Update then runs every per-id controller through Process. Process sorts new
 * requests into ready or waiting by Evaluate's verdict, retries the oldest waiting request and
 * executes at most one ready request. Execute calls the panel directly through uiManager and keeps
 * m_current in step for the seven standard panels. OnLocationActivating compares m_current with a
 * location's preset to queue the difference.
 */
#include "game/interface/uiController.h"

#include "core/CCustomEvent.h"
#include "core/Log.h"
#include "game/interface/UIGameFlow.h"
#include "game/interface/uiCursorDispatcher.h"
#include "game/interface/uiEndGameHelper.h"
#include "game/interface/uiManager.h"
#include "game/interface/uiScreenHooks.h"
#include "game/locations/LocationSwitchEvents.h"
#include "gui/xguiCursorController.h"
#include "scene/CGameManagerListenerHub.h"

#include <algorithm>

namespace
{

constexpr const char* kChannel = "ui.controller";

SystemEventHandlerEntry<uiController> s_onSwitchStarted(LocationSwitchStartedEvent::kKey,
                                                        &uiController::OnSwitchStarted);
SystemEventHandlerEntry<uiController> s_onSwitchFinished(LocationSwitchFinishedEvent::kKey,
                                                         &uiController::OnSwitchFinished);

// Requests are numbered process-wide in the order they are queued.
uint32_t s_lastSerial = 0;

// The order in which the difference between wanted and active panels is queued.
const int32_t kQueueOrder[uiInterfacePresence::Count] = {
    uiInterfacePresence::MenuPanelHintbar,  uiInterfacePresence::MenuButton,
    uiInterfacePresence::SmartphoneButton,  uiInterfacePresence::SmartphoneTaskImages,
    uiInterfacePresence::MinigamePanel,     uiInterfacePresence::Inventory,
    uiInterfacePresence::HiddenObjectsPanel};

uiInterface* FindPanel(Name id)
{
    // With no uiManager instance the answer is null, which every caller treats as a missing panel.
    uiManager* manager = uiManager::InstancePointer();
    return manager ? manager->FindInterface(id) : nullptr;
}

void Trace(const uiInterfaceRequest& request, uiInterfaceRequest::Verdict verdict, bool removed)
{
    // removed tells whether the request left the list it was taken from or stays in it.
    LogPrint(LOG_TRACE, kChannel, "task: #%s '%s' -> %s [%s]", uiInterfaceRequest::KindName(request.kind),
             request.id.str().c_str(), uiInterfaceRequest::VerdictName(verdict), removed ? "true" : "false");
}

} // namespace

const char* uiInterfaceRequest::KindName(int32_t kind)
{
    static const char* const names[] = {"unknown", "attach", "detach", "activate", "deactivate"};
    // Any kind outside 0..Deactivate prints as the first entry instead of reading past the table.
    return kind >= 0 && kind <= Deactivate ? names[kind] : names[0];
}

const char* uiInterfaceRequest::VerdictName(int32_t verdict)
{
    static const char* const names[] = {"none", "accept", "postpone", "reject"};
    return verdict >= 0 && verdict <= Reject ? names[verdict] : names[0];
}

Name uiInterfacePresence::IdOf(int32_t slot)
{
    using namespace InterfaceIds;
    // This table follows the Slot enum, unlike kQueueOrder. IdOf(4) is the inventory, while the
    // queue visits the mini-game panel fifth and the inventory sixth.
    static const char* const ids[Count] = {kMenuPanelHintbar,     kMenuButton, kSmartphoneButton,
                                           kSmartphoneTaskImages, kInventory,  kHiddenObjectsPanel,
                                           kMinigamePanel};
    return slot >= 0 && slot < Count ? Name(ids[slot]) : Name();
}

int32_t uiInterfacePresence::SlotOf(Name id)
{
    if (id.Empty())
        return -1;
    for (int32_t slot = 0; slot < Count; ++slot)
        if (IdOf(slot) == id)
            return slot;
    return -1;
}

uiController::uiController() : CGenericSystemEventListenerHandler<uiController>(0)
{
    // Nothing is attached yet: these detaches are all rejected, but they leave a trace of the start.
    for (int32_t slot : kQueueOrder)
        QueueRequest(uiInterfaceRequest::Detach, uiInterfacePresence::IdOf(slot));
}

uiController::~uiController()
{
    uiCursorDispatcher::DestroyInstance();
    // The update manager is looked up through InstancePointer, so teardown skips it when there is
    // none.
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    // Only a listener that was actually added is removed; m_listening holds AddLocationListener's
    // answer.
    if (m_listening)
        CGameManagerListenerHub::RemoveLocationListener(this);
    if (const auto destroyControllers = AccessScreenHooks().destroyControllers)
        destroyControllers();
    uiEndGameHelper::DestroyInstance();
    m_controllers.clear();
}

void uiController::Initialize()
{
    if (!uiEndGameHelper::InstancePointer())
        uiEndGameHelper::Instance();
    // The screen hooks are optional. With none installed, no screen controllers are made and the
    // failure is logged, but initialisation carries on.
    if (const auto makeControllers = AccessScreenHooks().makeControllers)
        makeControllers();
    else
        LogPrint(LOG_ERROR, kChannel, "No screen controllers were made: the screens library did not install its rows");
    m_listening = CGameManagerListenerHub::AddLocationListener(this);
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
    if (!uiCursorDispatcher::InstancePointer())
        uiCursorDispatcher::Instance();
}

void uiController::AttachInterface(Name id)
{
    QueueRequest(uiInterfaceRequest::Attach, id);
}

void uiController::DetachInterface(Name id)
{
    QueueRequest(uiInterfaceRequest::Detach, id);
}

void uiController::ActivateInterface(Name id)
{
    QueueRequest(uiInterfaceRequest::Activate, id);
}

void uiController::DeactivateInterface(Name id)
{
    QueueRequest(uiInterfaceRequest::Deactivate, id);
}

void uiController::QueueRequest(uiInterfaceRequest::Kind kind, Name id)
{
    // An empty id or an Unknown kind queues nothing and makes no controller entry.
    if (id.Empty() || kind == uiInterfaceRequest::Unknown)
        return;
    // operator[] creates the map entry on first use, so FindController answers non-null from the
    // first request for an id on.
    uiInterfaceControllerPtr& controller = m_controllers[id];
    if (!controller)
        controller = new uiInterfaceController();
    // Supersede runs before anything is appended, so it removes only older requests. Example:
    // DetachInterface on a panel with a queued Activate removes that Activate and any Attach, then
    // appends a Deactivate and a Detach with consecutive serials.
    Supersede(*controller, kind);
    // The step a request depends on goes in first, so Process judges it before the request itself.
    if (kind == uiInterfaceRequest::Detach)
        Append(*controller, uiInterfaceRequest::Deactivate, id);
    else if (kind == uiInterfaceRequest::Activate)
        Append(*controller, uiInterfaceRequest::Attach, id);
    Append(*controller, kind, id);
}

void uiController::Supersede(uiInterfaceController& controller, uiInterfaceRequest::Kind kind)
{
    // What each kind of request undoes of those still queued.
    auto undone = [kind](const uiInterfaceRequest& request) {
        switch (kind)
        {
        case uiInterfaceRequest::Attach:
            return request.kind == uiInterfaceRequest::Detach;
        case uiInterfaceRequest::Detach:
            return request.kind == uiInterfaceRequest::Attach || request.kind == uiInterfaceRequest::Activate;
        case uiInterfaceRequest::Activate:
            return request.kind == uiInterfaceRequest::Detach || request.kind == uiInterfaceRequest::Deactivate;
        case uiInterfaceRequest::Deactivate:
            return request.kind == uiInterfaceRequest::Activate;
        case uiInterfaceRequest::Unknown:
            break;
        }
        return false;
    };
    // All three lists are searched, so a request that is already waiting or ready is withdrawn
    // too, not just a new one.
    for (uiInterfaceController::RequestList* list : {&controller.pending, &controller.waiting, &controller.ready})
        for (auto it = list->begin(); it != list->end();)
        {
            if (!undone(*it))
            {
                ++it;
                continue;
            }
            Trace(*it, uiInterfaceRequest::Reject, true);
            it = list->erase(it);
        }
}

void uiController::Append(uiInterfaceController& controller, uiInterfaceRequest::Kind kind, Name id)
{
    uiInterfaceRequest request;
    request.kind = kind;
    request.id = id;
    // Pre-increment makes the first serial 1, and the counter is shared by every id.
    request.serial = ++s_lastSerial;
    controller.pending.push_back(request);
}

void uiController::AttachInterfaceNow(Name id)
{
    if (uiInterface* panel = FindPanel(id))
        panel->Attach();
}

void uiController::DetachInterfaceNow(Name id)
{
    if (uiInterface* panel = FindPanel(id))
        panel->Detach();
}

void uiController::ActivateInterfaceNow(Name id)
{
    if (uiInterface* panel = FindPanel(id))
        panel->RequestActivate();
}

void uiController::DeactivateInterfaceNow(Name id)
{
    if (uiInterface* panel = FindPanel(id))
        panel->RequestDeactivate();
}

uiInterfaceState uiController::GetInterfaceState(Name id) const
{
    const uiInterface* panel = FindPanel(id);
    return panel ? panel->GetState() : uiInterfaceState::Detached;
}

bool uiController::IsInterfaceAttached(Name id) const
{
    const uiInterface* panel = FindPanel(id);
    return panel && panel->IsAttached();
}

bool uiController::IsInterfaceLocked(Name id) const
{
    const uiInterface* panel = FindPanel(id);
    return panel && panel->IsLocked();
}

int32_t uiController::GetInterfaceActivity(Name id) const
{
    switch (GetInterfaceState(id))
    {
    case uiInterfaceState::Activating:
    case uiInterfaceState::Active:
        return 1;
    case uiInterfaceState::Deactivating:
    case uiInterfaceState::Inactive:
        return 0;
    case uiInterfaceState::Detached:
        break;
    }
    return 2;
}

uiInterfaceRequest::Verdict uiController::Evaluate(const uiInterfaceRequest& request) const
{
    // A missing panel counts as detached, unlocked and never attached.
    const uiInterface* panel = FindPanel(request.id);
    const bool attached = panel && panel->IsAttached();
    const bool locked = panel && panel->IsLocked();
    const uiInterfaceState state = panel ? panel->GetState() : uiInterfaceState::Detached;

    int32_t verdict = uiInterfaceRequest::None;
    // Verdicts only rise: Reject outranks Postpone, which outranks Accept. An Attach on a panel
    // that is both attached and locked is therefore rejected, not postponed. The final
    // raise(Accept) turns None into Accept when nothing objected.
    auto raise = [&verdict](uiInterfaceRequest::Verdict to) { verdict = std::max<int32_t>(verdict, to); };
    switch (request.kind)
    {
    case uiInterfaceRequest::Attach:
        if (attached)
            raise(uiInterfaceRequest::Reject);
        if (locked)
            raise(uiInterfaceRequest::Postpone);
        break;
    case uiInterfaceRequest::Detach:
        if (!attached)
            raise(uiInterfaceRequest::Reject);
        // A detach waits until the panel is fully Inactive, so the deactivate queued ahead of it
        // must have finished first.
        if (locked || state != uiInterfaceState::Inactive)
            raise(uiInterfaceRequest::Postpone);
        break;
    case uiInterfaceRequest::Activate:
        if (state == uiInterfaceState::Activating || state == uiInterfaceState::Active)
            raise(uiInterfaceRequest::Reject);
        // Activating a detached panel is postponed, not rejected, so it can wait for the attach
        // queued before it.
        if (state == uiInterfaceState::Deactivating || locked || !attached)
            raise(uiInterfaceRequest::Postpone);
        break;
    case uiInterfaceRequest::Deactivate:
        if (state == uiInterfaceState::Deactivating || state == uiInterfaceState::Inactive || !attached)
            raise(uiInterfaceRequest::Reject);
        if (state == uiInterfaceState::Activating || locked)
            raise(uiInterfaceRequest::Postpone);
        break;
    case uiInterfaceRequest::Unknown:
        return uiInterfaceRequest::None;
    }
    raise(uiInterfaceRequest::Accept);
    return static_cast<uiInterfaceRequest::Verdict>(verdict);
}

void uiController::Update(float)
{
    // A request carried out may queue others (a panel's hook): walk over a snapshot of the controllers.
    std::vector<uiInterfaceControllerPtr> controllers;
    controllers.reserve(m_controllers.size());
    for (const auto& entry : m_controllers)
        controllers.push_back(entry.second);
    for (const uiInterfaceControllerPtr& controller : controllers)
        Process(*controller);
}

void uiController::Process(uiInterfaceController& controller)
{
    // Each new request is judged once: accepted requests join ready, postponed ones join waiting,
    // and rejected ones are dropped with a trace. Example: a Detach on an active panel queues
    // Deactivate and Detach. On the first tick the Deactivate is accepted and executed, and the
    // Detach is postponed until the panel is Inactive. On a later tick it is accepted from waiting
    // and executed in that same tick.
    while (!controller.pending.empty())
    {
        const uiInterfaceRequest request = controller.pending.front();
        controller.pending.pop_front();
        const uiInterfaceRequest::Verdict verdict = Evaluate(request);
        if (verdict == uiInterfaceRequest::Accept)
            controller.ready.push_back(request);
        else if (verdict == uiInterfaceRequest::Postpone)
            controller.waiting.push_back(request);
        Trace(request, verdict, true);
    }

    // Only the front waiting request is retried on each tick, so waiting requests leave in order,
    // and one still postponed holds back those behind it.
    if (!controller.waiting.empty())
    {
        const uiInterfaceRequest request = controller.waiting.front();
        const uiInterfaceRequest::Verdict verdict = Evaluate(request);
        const bool removed = verdict != uiInterfaceRequest::Postpone;
        if (removed)
        {
            controller.waiting.pop_front();
            if (verdict == uiInterfaceRequest::Accept)
                controller.ready.push_back(request);
        }
        Trace(request, verdict, removed);
    }

    // A ready request is judged again because its panel may have changed since it was accepted. A
    // postponed one goes to the back of waiting, and a rejected one is dropped.
    if (!controller.ready.empty())
    {
        const uiInterfaceRequest request = controller.ready.front();
        controller.ready.pop_front();
        const uiInterfaceRequest::Verdict verdict = Evaluate(request);
        if (verdict == uiInterfaceRequest::Postpone)
            controller.waiting.push_back(request);
        Trace(request, verdict, true);
        if (verdict == uiInterfaceRequest::Accept)
            Execute(request);
    }
}

void uiController::Execute(const uiInterfaceRequest& request)
{
    switch (request.kind)
    {
    case uiInterfaceRequest::Attach:
        AttachInterfaceNow(request.id);
        break;
    case uiInterfaceRequest::Detach:
        DetachInterfaceNow(request.id);
        break;
    case uiInterfaceRequest::Activate:
        ActivateInterfaceNow(request.id);
        break;
    case uiInterfaceRequest::Deactivate:
        DeactivateInterfaceNow(request.id);
        break;
    case uiInterfaceRequest::Unknown:
        return;
    }
    // Only the seven standard panels are tracked in m_current. An Attach leaves the flag as it
    // was, since only Activate sets it to true.
    const int32_t slot = uiInterfacePresence::SlotOf(request.id);
    if (slot < 0)
        return;
    if (request.kind == uiInterfaceRequest::Detach || request.kind == uiInterfaceRequest::Deactivate)
        m_current.flags[slot] = false;
    else if (request.kind == uiInterfaceRequest::Activate)
        m_current.flags[slot] = true;
}

uiInterfacePresence uiController::ComputeLocationPreset(Name location)
{
    uiInterfacePresence preset;
    // Main-menu and credits locations get the all-false preset, so every standard panel counted as
    // current gets a detach queued.
    if (UIGameFlow::IsMainMenuLocation(location) || UIGameFlow::IsCreditsLocation(location))
        return preset;
    const bool smartphone = UIGameFlow::IsSmartphoneEnabledLocation(location);
    const bool hiddenObjects = UIGameFlow::IsHiddenObjectLocation(location);
    const bool minigame = UIGameFlow::IsMinigameLocation(location);
    preset.flags[uiInterfacePresence::MenuPanelHintbar] = true;
    preset.flags[uiInterfacePresence::MenuButton] = true;
    preset.flags[uiInterfacePresence::SmartphoneButton] = smartphone;
    preset.flags[uiInterfacePresence::SmartphoneTaskImages] = smartphone;
    preset.flags[uiInterfacePresence::HiddenObjectsPanel] = hiddenObjects;
    preset.flags[uiInterfacePresence::MinigamePanel] = minigame;
    // The inventory shows only where neither the hidden-object panel nor the mini-game panel does.
    preset.flags[uiInterfacePresence::Inventory] = !hiddenObjects && !minigame;
    return preset;
}

void uiController::OnLocationActivating(const Name& location)
{
    xguiCursorController::Instance()->SetDefaultCursor(Name("default"));
    m_wanted = ComputeLocationPreset(location);
    for (int32_t slot = 0; slot < uiInterfacePresence::Count; ++slot)
    {
        // A panel that is Detached or missing (activity 2) keeps its previous flag, so only panels
        // in an active or inactive state are refreshed here.
        const int32_t activity = GetInterfaceActivity(uiInterfacePresence::IdOf(slot));
        if (activity == 0 || activity == 1)
            m_current.flags[slot] = activity == 1;
    }
    QueueDifference();
}

void uiController::QueueDifference()
{
    for (int32_t slot : kQueueOrder)
    {
        // A wanted panel that is not current gets ActivateInterface, which also queues its attach.
        // An unwanted current panel gets DetachInterface, which queues the deactivate first.
        if (m_wanted.flags[slot] == m_current.flags[slot])
            continue;
        if (m_wanted.flags[slot])
            ActivateInterface(uiInterfacePresence::IdOf(slot));
        else
            DetachInterface(uiInterfacePresence::IdOf(slot));
    }
}

const uiInterfaceController* uiController::FindController(Name id) const
{
    auto it = m_controllers.find(id);
    return it == m_controllers.end() ? nullptr : it->second.get();
}

bool uiController::OnSwitchStarted(DummyEvent*, DummyEvent*)
{
    // The wait cursor and the scrim take effect at once, outside the request queue, for as long as
    // the switch runs.
    xguiCursorController::Instance()->SetOverrideCursor(Name("wait"));
    AttachInterfaceNow(Name(InterfaceIds::kScrim));
    return false;
}

bool uiController::OnSwitchFinished(DummyEvent*, DummyEvent*)
{
    xguiCursorController::Instance()->SetOverrideCursor(Name());
    // The scrim is detached directly, bypassing the queue, just as it was attached.
    DetachInterfaceNow(Name(InterfaceIds::kScrim));
    return false;
}
