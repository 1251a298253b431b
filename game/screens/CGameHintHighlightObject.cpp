/*
 * Implements the highlight hint and its spawner. SetParams reads the prototype's "target" map into
 * a descriptor and builds the matching hidden-object, scene-object or component context, and that
 * context's name becomes the hint's alias. Start resolves and activates the target and begins
 * listening for location changes. Hide and Terminate undo that before the base acts. Losing the
 * target hides the hint, while leaving the location terminates it. The spawner adds to the default
 * checks that the prototype's descriptor reads and that IsTargetAvailable accepts it.
 */
#include "game/screens/CGameHintHighlightObject.h"

#include "core/CParamValue.h"
#include "core/CParams.h"
#include "core/Log.h"
#include "game/hints/CHintProto.h"
#include "game/hints/CHintProtoStorage.h"
#include "scene/CGameManagerListenerHub.h"

using namespace HighlightObjectHint;

namespace
{
const Name& TargetKey()
{
    static const Name s_key("target");
    return s_key;
}
} // namespace

CGameHintHighlightObject::CGameHintHighlightObject() = default;

CGameHintHighlightObject::~CGameHintHighlightObject()
{
    // The hint may be destroyed while still listening, so both listener links are cut before the
    // context is released.
    CGameManagerListenerHub::RemoveLocationListener(this);
    if (m_target)
        m_target->RemoveListener(this);
    m_target.reset();
}

void CGameHintHighlightObject::SetParams(const CParams& params)
{
    CHint::SetParams(params);
    // Any previous target is dropped first, so every early return below leaves the hint with none.
    SetTarget(ContextPtr());
    const CParamValue* value = nullptr;
    if (!FindParamValue(params.ToMap(), TargetKey(), &value))
    {
        LogPrint(LOG_ERROR, kChannel, "Missing target descriptor");
        return;
    }
    // A target of another kind keeps no target, as the spawner refuses it quietly.
    const ParamMap* map = value->TryGet<ParamMap>();
    TargetDescriptor descriptor;
    if (!map || !ReadTargetDescriptor(*map, descriptor))
        return;
    ContextPtr context;
    switch (descriptor.kind)
    {
    case TargetDescriptor::HiddenObject: {
        auto* hidden = new HiddenObjectContext();
        context = hidden;
        // A target not found now is only logged at debug level; the context is kept and resolved
        // again in Start.
        if (!hidden->PickEntry())
            LogPrint(LOG_DEBUG, kChannel, "Hidden object not found");
        break;
    }
    case TargetDescriptor::SceneObject: {
        auto* scene = new SceneObjectContext(descriptor.name);
        context = scene;
        if (!scene->GetObject())
            LogPrint(LOG_DEBUG, kChannel, "Scene object not found (%s)", descriptor.name.c_str());
        break;
    }
    case TargetDescriptor::Component: {
        auto* component = new ComponentContext(descriptor.name);
        context = component;
        if (!component->GetComponent())
            LogPrint(LOG_DEBUG, kChannel, "Component not found (%s)", descriptor.name.c_str());
        break;
    }
    default:
        // An unknown kind returns with the target still cleared.
        return;
    }
    SetTarget(context);
}

void CGameHintHighlightObject::SetTarget(const ContextPtr& target)
{
    // Setting the same context again does nothing, which keeps this hint from being added as its
    // listener twice.
    if (target == m_target)
        return;
    if (m_target)
    {
        m_target->RemoveListener(this);
        // The alias is cleared with the old target so requests by its name no longer find this
        // hint.
        SetAlias(Name());
    }
    m_target = target;
    if (m_target)
    {
        SetAlias(m_target->GetTargetName());
        m_target->AddListener(this);
    }
}

void CGameHintHighlightObject::Start()
{
    CHint::Start();
    if (m_target)
    {
        // Resolve runs before Activate so a target that appeared after SetParams can be found; the
        // base gets the context even when it is null.
        m_target->Resolve();
        m_target->Activate();
    }
    CGameManagerListenerHub::AddLocationListener(this);
    SetContext(m_target);
}

void CGameHintHighlightObject::StopWatching()
{
    // Shared by Hide and Terminate, so both stop location events and deactivate the target before
    // the base acts.
    CGameManagerListenerHub::RemoveLocationListener(this);
    if (m_target)
        m_target->Deactivate();
}

void CGameHintHighlightObject::Hide()
{
    StopWatching();
    CHint::Hide();
}

void CGameHintHighlightObject::Terminate()
{
    StopWatching();
    CHint::Terminate();
}

void CGameHintHighlightObject::OnLocationLeaving(const Name&)
{
    Terminate();
}

void CGameHintHighlightObject::OnTargetLost()
{
    Hide();
}

CGameHintHighlightObjectSpawner::CGameHintHighlightObjectSpawner(Name name)
    : CHintDefaultSpawner(name), CGenericSystemEventListenerHandler<CGameHintHighlightObjectSpawner>(true, 0)
{
}

CGameHintHighlightObjectSpawner::~CGameHintHighlightObjectSpawner()
{
    Unregister();
}

bool CGameHintHighlightObjectSpawner::Accept(Name prototype)
{
    // The descriptor is checked only when the default spawner accepts.
    return CHintDefaultSpawner::Accept(prototype) && CheckDescriptor(prototype);
}

bool CGameHintHighlightObjectSpawner::IsAvailable(Name prototype)
{
    return CHintDefaultSpawner::IsAvailable(prototype) && CheckDescriptor(prototype);
}

bool CGameHintHighlightObjectSpawner::CheckDescriptor(Name prototype)
{
    // Reads the same "target" key as SetParams, but from the stored prototype, so an unusable hint
    // is refused before it is made; a missing prototype, a non-map target or an unreadable
    // descriptor all give false.
    const CHintProto* proto = CHintProtoStorage::Instance()->FindPrototype(prototype);
    if (!proto)
        return false;
    const CParamValue* value = nullptr;
    if (!FindParamValue(proto->params.ToMap(), TargetKey(), &value))
    {
        LogPrint(LOG_ERROR, kChannel, "Missing target descriptor");
        return false;
    }
    const ParamMap* map = value->TryGet<ParamMap>();
    TargetDescriptor descriptor;
    return map && ReadTargetDescriptor(*map, descriptor) && IsTargetAvailable(descriptor);
}
