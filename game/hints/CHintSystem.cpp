/*
 * Routes the five hint events to the singleton's handlers, and each handler returns false. A
 * request asks the scene which action to take, picks a least-used default prototype and posts a
 * show event or a refusal. A show event goes through SpawnHint, which asks the spawner, creates
 * the hint, has the dispatcher classify it, attaches a view and controller and then submits it.
 * The system keeps the dispatchers and use counts. It creates the registries in its constructor
 * and destroys them in its destructor in reverse order.
 */
#include "game/hints/CHintSystem.h"

#include "core/Log.h"
#include "core/Random.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintController.h"
#include "game/hints/CHintCustomProtoUnit.h"
#include "game/hints/CHintDispatcher.h"
#include "game/hints/CHintFactory.h"
#include "game/hints/CHintManager.h"
#include "game/hints/CHintProtoStorage.h"
#include "game/hints/CHintSpawner.h"
#include "game/hints/CHintSpawnerManager.h"
#include "game/hints/CHintView.h"
#include "game/hints/HintSystemEvents.h"
#include "scene/CHintProtoUnitSceneObject.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

#include <algorithm>
#include <limits>

namespace
{
SystemEventHandlerEntry<CHintSystem> s_onRequest(HintEvents::HintRequestEvent::kKey, &CHintSystem::OnHintRequest);
SystemEventHandlerEntry<CHintSystem> s_onShow(HintEvents::ShowHintEvent::kKey, &CHintSystem::OnShowHint);
SystemEventHandlerEntry<CHintSystem> s_onHide(HintEvents::HideHintEvent::kKey, &CHintSystem::OnHideHint);
SystemEventHandlerEntry<CHintSystem> s_onTerminate(HintEvents::TerminateHintEvent::kKey, &CHintSystem::OnTerminateHint);
SystemEventHandlerEntry<CHintSystem> s_onFinished(HintEvents::HintFinishedEvent::kKey, &CHintSystem::OnHintFinished);

/// The scene's answer to a request of the dispatcher. Its listeners hear of an object named after the dispatcher,
/// never registered, so that a scene's "hint-activate" function learns which dispatcher asks.
Hint::Action AskScene(Name dispatcher)
{
    // -1 remains when there is no scene event dispatcher.
    int32_t answer = -1;
    if (CSceneEventDispatcher* events = CSceneEventDispatcher::InstancePointer())
    {
        // A stack object, destroyed when the call returns, so a listener must not keep the
        // pointer.
        CSceneObject asking(Name("sceneobject/hint/request"));
        asking.SetName(dispatcher);
        answer = events->FireHintActivate(&asking);
    }
    // Answers 0 to 3 map straight onto the actions. Anything else falls back to SceneDefault,
    // including negatives wrapped by the unsigned cast (-1 becomes 4294967295).
    const uint32_t value = static_cast<uint32_t>(answer);
    return value > 3 ? Hint::Action::SceneDefault : static_cast<Hint::Action>(value);
}
} // namespace

CHintSystem::CHintSystem() : CGenericSystemEventListenerHandler<CHintSystem>(0)
{
    // The registries are created in this order, and the destructor destroys them in exactly the
    // reverse order.
    CHintProtoStorage::Instance();
    CHintViewFactory::Instance();
    CHintFactory::Instance();
    CHintManager::Instance();
    CHintSpawnerFactory::Instance();
    CHintSpawnerManager::Instance();
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
}

CHintSystem::~CHintSystem()
{
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    // Dispatchers are released before any registry is destroyed.
    m_dispatchers.clear();
    CHintSpawnerManager::DestroyInstance();
    CHintSpawnerFactory::DestroyInstance();
    CHintManager::DestroyInstance();
    CHintFactory::DestroyInstance();
    CHintViewFactory::DestroyInstance();
    CHintProtoStorage::DestroyInstance();
    m_dispatcherNames.clear();
    m_useCounts.clear();
    Unregister();
}

void CHintSystem::Initialize()
{
    // The creator gets the name passed to Create, which the manager sets to the spawner name, so a
    // prototype whose spawner is "default" gets a CHintDefaultSpawner.
    CHintSpawnerFactory::Instance()->RegisterCreator(
        CHintDefaultSpawner::TypeName(),
        [](const Name& name) -> CHintSpawner* { return new CHintDefaultSpawner(name); });
    // Creates the default spawner now, so it is already in the manager's cache before the first
    // request.
    CHintSpawnerManager::Instance()->GetSpawner(CHintDefaultSpawner::TypeName());
}

bool CHintSystem::AddDispatcher(const CHintDispatcherPtr& dispatcher)
{
    // Names must be unique, not just pointers: FindDispatcher returns the first name match, so a
    // second dispatcher with the same name could never be reached.
    if (!dispatcher || dispatcher->GetName().Empty() || m_dispatcherNames.count(dispatcher->GetName()) != 0 ||
        std::find(m_dispatchers.begin(), m_dispatchers.end(), dispatcher) != m_dispatchers.end())
        return false;
    m_dispatchers.push_back(dispatcher);
    m_dispatcherNames.insert(dispatcher->GetName());
    return true;
}

bool CHintSystem::RemoveDispatcher(const CHintDispatcherPtr& dispatcher)
{
    if (!dispatcher)
        return false;
    auto found = std::find(m_dispatchers.begin(), m_dispatchers.end(), dispatcher);
    if (found != m_dispatchers.end())
    {
        m_dispatcherNames.erase(dispatcher->GetName());
        m_dispatchers.erase(found);
    }
    // Also true when the dispatcher was never added; only null counts as a failure.
    return true;
}

CHintDispatcherPtr CHintSystem::FindDispatcher(Name name) const
{
    if (name.Empty())
        return nullptr;
    for (const CHintDispatcherPtr& dispatcher : m_dispatchers)
        if (dispatcher->GetName() == name)
            return dispatcher;
    return nullptr;
}

bool CHintSystem::FindHint(Hint::PhysicalDesc& desc) const
{
    if (CHintDispatcherPtr dispatcher = FindDispatcher(desc.dispatcher))
        return dispatcher->Find(desc);
    // With no dispatcher, the descriptor is reset to NotFound with no hint, so callers can read it
    // on either result.
    desc.location = Hint::Location::NotFound;
    desc.hint.reset();
    return false;
}

uint32_t CHintSystem::GetUseCount(Name prototype) const
{
    auto found = m_useCounts.find(prototype);
    return found == m_useCounts.end() ? 0 : found->second;
}

void CHintSystem::ResetUseCounts()
{
    m_useCounts.clear();
}

Name CHintSystem::ChooseDefaultPrototype(const std::set<Name>& candidates, Name dispatcher) const
{
    if (candidates.empty() || dispatcher.Empty())
        return Name();
    const CHintProtoStorage* storage = CHintProtoStorage::Instance();
    CHintSpawnerManager* spawners = CHintSpawnerManager::Instance();
    std::vector<std::pair<Name, uint32_t>> kept;
    // Starts at the largest uint32_t so that the first kept candidate sets it.
    uint32_t least = std::numeric_limits<uint32_t>::max();
    for (const Name& key : candidates)
    {
        // Only prototypes whose dispatcher is this one count. An unknown key gives the empty
        // dispatcher name, which never equals the non-empty dispatcher checked above.
        if (key.Empty() || storage->GetPrototypeDispatcher(key) != dispatcher)
            continue;
        CHintSpawnerPtr spawner = spawners->GetSpawnerForPrototype(key);
        // These are SpawnHint's checks without Accept, so a chosen prototype may still be rejected
        // when the show event is handled.
        if (!spawner || !spawner->IsDispatchable(key) || !spawner->IsAvailable(key))
            continue;
        const uint32_t count = GetUseCount(key);
        kept.emplace_back(key, count);
        least = std::min(least, count);
    }
    if (kept.empty())
        return Name();
    std::vector<Name> leastUsed;
    // Example: counts a=2, b=0, c=0 give least 0 and leastUsed {b, c}; one of them is then picked
    // by Random::Next() modulo 2.
    for (const auto& [key, count] : kept)
        if (count <= least)
            leastUsed.push_back(key);
    if (leastUsed.size() == 1)
        return leastUsed.front();
    return leastUsed[static_cast<size_t>(Random::Next()) % leastUsed.size()];
}

std::set<Name> CHintSystem::CollectSceneDefaults()
{
    std::set<Name> keys;
    CSceneManager* scenes = CSceneManager::InstancePointer();
    const CSceneObjectManager* registry = scenes ? scenes->GetObjectManager() : nullptr;
    if (!registry)
        return keys;
    std::vector<CSceneObject*> objects;
    registry->CollectByType(objects, CHintProtoUnitSceneObject::TypeKey());
    for (CSceneObject* object : objects)
        if (const auto* unit = dynamic_cast<const CHintProtoUnitSceneObject*>(object))
            keys.insert(unit->GetDefaultKeys().begin(), unit->GetDefaultKeys().end());
    objects.clear();
    registry->CollectByType(objects, CHintCustomProtoUnitSceneObject::TypeKey());
    for (CSceneObject* object : objects)
        if (const auto* unit = dynamic_cast<const CHintCustomProtoUnitSceneObject*>(object))
            keys.insert(unit->GetDefaultKeys().begin(), unit->GetDefaultKeys().end());
    return keys;
}

bool CHintSystem::SpawnHint(const HintEvents::HintEvent& event)
{
    // OnShowHint has already replaced the event's dispatcher with the prototype's own.
    const CHintDispatcherPtr dispatcher = FindDispatcher(event.dispatcher);
    if (!dispatcher)
        return false;
    const CHintSpawnerPtr spawner = CHintSpawnerManager::Instance()->GetSpawnerForPrototype(event.prototype);
    if (!spawner || !spawner->IsDispatchable(event.prototype) || !spawner->IsAvailable(event.prototype))
        return false;
    if (!spawner->Accept(event.prototype))
    {
        LogPrint(LOG_TRACE, "hint.system", "Spawner rejected hint: dispatcher = %s, prototype = %s, name = \"%s\"",
                 event.dispatcher.c_str(), event.prototype.c_str(), event.name.c_str());
        return false;
    }
    const CHintPtr hint = CreateHintFromProto(*CHintFactory::Instance(), event.prototype);
    if (!hint)
        return false;
    hint->SetName(event.name);
    // Classify is a pre-check: dropped and invalid are refused before any view or controller is
    // attached, so this path leaves nothing to unregister.
    const int32_t taken = dispatcher->Classify(hint);
    if (taken == CHintDispatcher::kDropped || taken == CHintDispatcher::kInvalid)
        return false;
    // Looked up by the hint's own prototype key, to read the view parameters.
    const CHintProto* proto = CHintProtoStorage::Instance()->FindPrototype(hint->GetPrototype());
    if (!proto)
        return false;
    CHintManager* manager = CHintManager::Instance();
    manager->SetView(hint.get(), CreateViewFromParams(*CHintViewFactory::Instance(), proto->viewParams));
    manager->SetController(hint.get(), CHintControllerPtr(new CHintController()));
    if (dispatcher->Submit(hint) == CHintDispatcher::kDropped)
    {
        // The pre-check let it through, but the dispatcher would not keep it: it goes at once, with its view and
        // controller, is not counted and the request is refused.
        manager->Unregister(hint.get());
        return false;
    }
    // Counted only once Submit keeps the hint, so refused or dropped hints never raise the counts
    // that ChooseDefaultPrototype balances.
    ++m_useCounts[event.prototype];
    return true;
}

void CHintSystem::Update(float dt)
{
    // A copy: a dispatcher's update may reach code that removes dispatchers.
    const std::vector<CHintDispatcherPtr> dispatchers = m_dispatchers;
    for (const CHintDispatcherPtr& dispatcher : dispatchers)
        dispatcher->Update(dt);
}

bool CHintSystem::OnHintRequest(Name* dispatcher, DummyEvent*)
{
    if (!dispatcher)
        return false;
    const Name name = *dispatcher;
    Name chosen;
    switch (AskScene(name))
    {
    // The scene declines, and a refusal is posted.
    case Hint::Action::None:
        HintEvents::PostHintRefused(name);
        return false;
    // Posts nothing at all: neither a show event nor a refusal.
    case Hint::Action::Custom:
        return false;
    case Hint::Action::Default:
        chosen = ChooseDefaultPrototype(CHintProtoStorage::Instance()->GetDefaultKeys(), name);
        break;
    // Also reached by any unknown answer. Prefers the default keys of the scene's proto units and
    // uses the storage's defaults only when the scene has none.
    case Hint::Action::SceneDefault: {
        const std::set<Name> sceneDefaults = CollectSceneDefaults();
        chosen = ChooseDefaultPrototype(
            sceneDefaults.empty() ? CHintProtoStorage::Instance()->GetDefaultKeys() : sceneDefaults, name);
        break;
    }
    }
    if (chosen.Empty())
        HintEvents::PostHintRefused(name);
    else
        HintEvents::PostShowHintEvent(HintEvents::HintEvent{name, chosen, chosen});
    return false;
}

bool CHintSystem::OnShowHint(HintEvents::HintEvent* event, DummyEvent*)
{
    if (!event)
        return false;
    HintEvents::HintEvent request = *event;
    // An empty dispatcher in the event means the prototype's own. A different non-empty one is
    // ignored, and no refusal is posted.
    const Name own = CHintProtoStorage::Instance()->GetPrototypeDispatcher(request.prototype);
    if (!request.dispatcher.Empty() && request.dispatcher != own)
        return false;
    request.dispatcher = own;
    if (!SpawnHint(request))
        HintEvents::PostHintRefused(request.dispatcher);
    return false;
}

bool CHintSystem::OnHideHint(HintEvents::HintEvent* event, DummyEvent*)
{
    if (!event)
        return false;
    Hint::PhysicalDesc desc;
    // Only the logical part of the event is copied; FindHint fills in the location and the hint.
    static_cast<Hint::LogicalDesc&>(desc) = *event;
    if (FindHint(desc))
        desc.hint->Hide();
    return false;
}

bool CHintSystem::OnTerminateHint(HintEvents::HintEvent* event, DummyEvent*)
{
    if (!event)
        return false;
    Hint::PhysicalDesc desc;
    static_cast<Hint::LogicalDesc&>(desc) = *event;
    if (FindHint(desc))
        desc.hint->Terminate();
    return false;
}

bool CHintSystem::OnHintFinished(CHintPtr* hint, DummyEvent*)
{
    if (hint && *hint)
        if (CHintManager* manager = CHintManager::InstancePointer())
            manager->SetController(hint->get(), nullptr);
    return false;
}
