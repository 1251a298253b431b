/*
 * Finds and watches the targets of the highlight hint. ReadTargetDescriptor turns a "target"
 * parameter map into a kind and a name. IsTargetAvailable tests such a descriptor against the live
 * scene registry, the hidden-object supervisor or the component manager. Each Context subclass
 * holds one target, fills display and body in Resolve, and calls NotifyTargetLost when the target
 * leaves. Hidden-object contexts hear removal and collection through event-table entries,
 * scene-object contexts follow the scene registry, and component contexts listen to the global
 * component manager once activated.
 */
#include "game/screens/HighlightObjectHint.h"

#include "components/CComponent.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentQuery.h"
#include "components/ComponentTraits.h"
#include "components/IActiveObjectBehaviorComponent.h"
#include "components/IActiveObjectComponent.h"
#include "components/IEntityComponent.h"
#include "core/CParamValue.h"
#include "core/Log.h"
#include "game/hiddenobjects/CHiddenObjectController.h"
#include "game/hiddenobjects/HiddenObjectEvents.h"
#include "game/hiddenobjects/uiHiddenObjectController.h"
#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"
#include "interactive/CActiveSceneObject.h"
#include "interactive/CAggregateSceneObject.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObject.h"
#include "scene/CSceneObjectManager.h"
#include "scene/IActiveSceneObject.h"
#include "scene/IRenderableSceneObject.h"

#include "components/CRenderItemComponent.h"

namespace HighlightObjectHint
{

const char* const kChannel = "game.hint.highlightobject";

namespace
{
// Table entries that bind the hidden-object removed and collected events to the context's member
// handlers; a context receives them between Register in Activate and Unregister.
SystemEventHandlerEntry<HiddenObjectContext> s_onRemoved(HiddenObjectEvents::RemovedEvent::kKey,
                                                         &HiddenObjectContext::OnObjectRemoved);
SystemEventHandlerEntry<HiddenObjectContext> s_onCollected(HiddenObjectEvents::CollectedEvent::kKey,
                                                           &HiddenObjectContext::OnObjectCollected);

// A function-local static, so the base GetTargetName can return a reference that stays valid after
// the call.
const Name& EmptyName()
{
    static const Name s_empty;
    return s_empty;
}

// Any missing step (empty name, no scene manager, no object manager) gives null, not an error.
CSceneObject* FindSceneObject(Name name)
{
    if (name.Empty())
        return nullptr;
    CSceneManager* scenes = CSceneManager::InstancePointer();
    CSceneObjectManager* registry = scenes ? scenes->GetObjectManager() : nullptr;
    return registry ? registry->FindByName(name) : nullptr;
}

CComponentPtr FindComponent(Name path)
{
    // An empty path or a missing manager gives an empty pointer.
    if (path.Empty())
        return CComponentPtr();
    CGlobalComponentManager* components = CGlobalComponentManager::InstancePointer();
    return components ? components->FindComponent(path, 1) : CComponentPtr();
}

/// Entities by their dormant flag, active objects and behaviours by their enabled flag; others always.
bool IsComponentEnabled(const CComponentPtr& component)
{
    // A null component counts as disabled, so a component path that found nothing is never
    // available.
    if (!component)
        return false;
    // Entity and behaviour are matched on the base type, active object on the exact type; a
    // matching type whose cast fails reads as disabled.
    if (component->GetBaseType() == Name("entity"))
    {
        auto* entity = dynamic_cast<IEntityComponent*>(component.get());
        return entity && !entity->IsDormant();
    }
    if (component->GetType() == Name("activeobject"))
    {
        auto* active = dynamic_cast<IActiveObjectComponent*>(component.get());
        return active && active->IsEnabled();
    }
    if (component->GetBaseType() == Name("behavior"))
    {
        auto* behavior = dynamic_cast<IActiveObjectBehaviorComponent*>(component.get());
        return behavior && behavior->IsEnabled();
    }
    return true;
}
} // namespace

bool ReadTargetDescriptor(const ParamMap& target, TargetDescriptor& out)
{
    // The output is reset first, so after a failure the caller sees kind None and an empty name.
    out = TargetDescriptor();
    Name type;
    if (!GetTypedParam(target, Name("type"), type))
    {
        LogPrint(LOG_ERROR, kChannel, "Undefined target type");
        return false;
    }
    if (type == Name("hiddenobject"))
    {
        out.kind = TargetDescriptor::HiddenObject;
        return true;
    }
    if (type == Name("sceneobject"))
    {
        out.kind = TargetDescriptor::SceneObject;
        if (!GetTypedParam(target, Name("name"), out.name))
        {
            LogPrint(LOG_DEBUG, kChannel, "Missing scene object name");
            return false;
        }
        // "auto" is optional: when it is absent autoHint stays false and the read still succeeds.
        GetTypedParam(target, Name("auto"), out.autoHint);
        return true;
    }
    if (type == Name("component"))
    {
        out.kind = TargetDescriptor::Component;
        // "path" is tried first and "name" only when "path" is missing; either one fills out.name.
        if (!GetTypedParam(target, Name("path"), out.name) && !GetTypedParam(target, Name("name"), out.name))
        {
            LogPrint(LOG_DEBUG, kChannel, "Missing component path");
            return false;
        }
        return true;
    }
    // An unknown type string is logged as an error, while the missing-name cases above log only at
    // debug level.
    LogPrint(LOG_ERROR, kChannel, "Invalid target type (%s)", type.c_str());
    return false;
}

const Name& Context::GetTargetName() const
{
    return EmptyName();
}

void Context::NotifyTargetLost()
{
    // A listener may release this context while it is told.
    const ContextPtr hold(this);
    NotifyListeners([](ContextListener* listener) { listener->OnTargetLost(); });
}

// -- hidden object ---------------------------------------------------------------------------------------------

HiddenObjectContext::HiddenObjectContext() : CGenericSystemEventListenerHandler<HiddenObjectContext>(false, 0)
{
}

// The held entry's hint focus is ended before the entry is dropped, and then the context stops
// receiving hidden-object events.
HiddenObjectContext::~HiddenObjectContext()
{
    if (m_entry)
        m_entry->EndHintFocus();
    m_entry.reset();
    Unregister();
}

bool HiddenObjectContext::PickEntry()
{
    // The previous entry's focus ends and the name is cleared even when the new pick fails, so a
    // failed pick leaves no entry and no name.
    if (m_entry)
        m_entry->EndHintFocus();
    uiHiddenObjectSupervisor* supervisor = uiHiddenObjectSupervisor::InstancePointer();
    m_entry = supervisor ? supervisor->PickRandomObject() : uiHiddenObjectControllerPtr();
    m_targetName = Name();
    if (m_entry)
    {
        // Noted as hinted, so that the next picks prefer the entries not pointed at yet.
        if (m_entry->BeginHintFocus())
            supervisor->MarkHinted(m_entry->GetSerial());
        // The target name comes from the first object in the entry's collection; an entry with no
        // objects keeps the empty name.
        if (!m_entry->GetObjects().empty())
            m_targetName = (*m_entry->GetObjects().begin())->GetItemName();
    }
    return m_entry != nullptr;
}

void HiddenObjectContext::Activate()
{
    Register();
}

void HiddenObjectContext::Deactivate()
{
    Unregister();
}

void HiddenObjectContext::Resolve()
{
    if (!m_entry)
        return;
    CRenderItemComponent* renderItem = nullptr;
    IEntityComponent* entity = nullptr;
    // Display and body change only when both the render item and the entity come back; otherwise
    // they keep their earlier values and a debug line is logged.
    if (m_entry->PickRandomTarget(renderItem, entity) && renderItem && entity)
    {
        display = renderItem;
        body = entity->GetHitBody();
    }
    else
        LogPrint(LOG_DEBUG, kChannel, "Invalid hidden object hint target");
}

const Name& HiddenObjectContext::GetTargetName() const
{
    return m_targetName;
}

void HiddenObjectContext::OnObjectGone(const CHiddenObjectControllerPtr& object)
{
    // Only objects that belong to the held entry count; events about other objects are ignored.
    if (m_entry && object && m_entry->GetObjects().count(object) != 0)
        NotifyTargetLost();
}

bool HiddenObjectContext::OnObjectRemoved(CHiddenObjectControllerPtr* object, HiddenObjectStatus*)
{
    if (object)
        OnObjectGone(*object);
    return false;
}

bool HiddenObjectContext::OnObjectCollected(CHiddenObjectControllerPtr* object, DummyEvent*)
{
    if (object)
        OnObjectGone(*object);
    return false;
}

// -- scene object ----------------------------------------------------------------------------------------------

SceneObjectContext::SceneObjectContext(Name name) : m_object(FindSceneObject(name))
{
    // When no object of that name is registered, the name stays empty and the scene is never
    // followed, so this context can never report a loss.
    if (!m_object)
        return;
    m_name = name;
    FollowScene(*CSceneManager::Instance());
}

SceneObjectContext::~SceneObjectContext()
{
    StopFollowingScene();
}

void SceneObjectContext::Resolve()
{
    if (!m_object)
        return;
    // An object may be both active and renderable and so give both body and display; one that is
    // neither leaves both null.
    if (auto* active = dynamic_cast<IActiveSceneObject*>(m_object))
        body = active->GetHitBody();
    if (auto* renderable = dynamic_cast<IRenderableSceneObject*>(m_object))
        display = renderable;
}

void SceneObjectContext::OnObjectUnregistered(CSceneObject* object)
{
    if (!object || object != m_object)
        return;
    // Display and body are cleared before the listeners are told, so a listener sees an unresolved
    // context.
    m_object = nullptr;
    display = nullptr;
    body = nullptr;
    NotifyTargetLost();
}

void SceneObjectContext::OnSceneContextReplaced(CSceneContext&)
{
    // The old scene's objects have left (and were reported); the new scene's are not this target.
    m_object = nullptr;
    display = nullptr;
    body = nullptr;
    // With its object gone and its following stopped, the context hears no more registry events
    // and holds nothing to resolve.
    StopFollowingScene();
}

// -- component -------------------------------------------------------------------------------------------------

ComponentContext::ComponentContext(Name path) : m_component(FindComponent(path))
{
    // The kept name is the component's own path, not the argument; when nothing is found it stays
    // empty and Activate adds no listener.
    if (m_component)
        m_path = m_component->GetPath();
}

ComponentContext::~ComponentContext()
{
    // The listener is removed whether or not Activate added it; InstancePointer is used, so no
    // manager needs to exist during teardown.
    if (CGlobalComponentManager* components = CGlobalComponentManager::InstancePointer())
        components->RemoveListener(this);
    m_component.reset();
}

void ComponentContext::Activate()
{
    if (m_component)
        CGlobalComponentManager::Instance()->AddListener(this);
}

void ComponentContext::Resolve()
{
    if (!m_component)
        return;
    const std::string path = m_component->GetPath().str();
    // Display is set only for components with the render trait; a component with the trait that is
    // not an IRenderComponent is logged and gets no display.
    if (m_component->HasTraits(ComponentTrait::kRender))
    {
        display = dynamic_cast<IRenderComponent*>(m_component.get());
        if (!display)
            LogPrint(LOG_DEBUG, kChannel, "Component does not have renderable trait [%s]", path.c_str());
    }
    // The entity is queried with the Self domain by base type "entity"; without one, Resolve
    // returns with body unset, though display may already be filled.
    const CComponentPtr entity =
        QueryComponent(m_component, QueryDomain::Self, QueryMatch::Type, QueryCriterion::Base, Name("entity"));
    if (!entity)
    {
        LogPrint(LOG_DEBUG, kChannel, "Entity component is inaccessible [%s]", path.c_str());
        return;
    }
    auto* entityInterface = dynamic_cast<IEntityComponent*>(entity.get());
    body = entityInterface ? entityInterface->GetHitBody() : nullptr;
    if (!body)
        LogPrint(LOG_DEBUG, kChannel, "Entity does not have a body [%s]", path.c_str());
}

void ComponentContext::OnComponentRemoved(const CComponentPtr& component)
{
    if (!m_component || !component)
        return;
    bool lost = component == m_component;
    // Only the removed component and its immediate children are compared, so the removal of a
    // grandparent of the target is not seen here.
    for (const CComponentPtr& child : component->GetChildren())
        lost = lost || child == m_component;
    if (!lost)
        return;
    display = nullptr;
    body = nullptr;
    NotifyTargetLost();
}

// -- availability ----------------------------------------------------------------------------------------------

bool IsTargetAvailable(const TargetDescriptor& target)
{
    switch (target.kind)
    {
    case TargetDescriptor::HiddenObject: {
        uiHiddenObjectSupervisor* supervisor = uiHiddenObjectSupervisor::InstancePointer();
        // Any entry at all makes the target available; the picked entry is discarded.
        return supervisor && supervisor->PickRandomObject() != nullptr;
    }
    case TargetDescriptor::SceneObject: {
        CSceneObject* object = FindSceneObject(target.name);
        if (!object)
            return false;
        const Name type = object->GetType();
        if (type == Name("sceneobject/active/trigger") || type == Name("sceneobject/active/sprite"))
        {
            auto* active = dynamic_cast<CActiveSceneObject*>(object);
            // Triggers and sprites must be enabled, and when the descriptor asks for an auto hint
            // the object must also allow auto hinting.
            return active && active->IsEnabled() && (!target.autoHint || active->IsAutoHint());
        }
        if (type == Name("sceneobject/aggregate"))
        {
            auto* aggregate = dynamic_cast<CAggregateSceneObject*>(object);
            // Aggregates are never available for an auto hint; otherwise their component must
            // exist and pass IsComponentEnabled.
            return !target.autoHint && aggregate && aggregate->GetComponent() &&
                   IsComponentEnabled(aggregate->GetComponent());
        }
        // Any other scene-object type counts as available once it is found by name.
        return true;
    }
    case TargetDescriptor::Component:
        return IsComponentEnabled(FindComponent(target.name));
    default:
        // Kind None, or any value outside the enum, is never available.
        return false;
    }
}

} // namespace HighlightObjectHint
