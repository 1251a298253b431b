/*
 * Represents one live hint. Construction registers it with the hint manager, and destruction
 * unregisters it when a manager still exists. Start, Hide and Terminate look up the hint's
 * controller in the manager and forward the call or request. InitFromPrototype resets the hint,
 * then copies the prototype's parameters and queue flags.
 */
#include "game/hints/CHint.h"

#include "core/CParams.h"
#include "core/Log.h"
#include "game/hints/CHintController.h"
#include "game/hints/CHintManager.h"
#include "game/hints/CHintProtoStorage.h"
#include "game/hints/CHintView.h"
#include "game/hints/HintDesc.h"

#include <algorithm>
#include <cmath>

void CHintClient::AttachHint(CHint* hint)
{
    m_hint = hint;
    OnHintChanged();
}

CHint::CHint()
{
    CHintManager::Instance()->Register(this);
}

CHint::~CHint()
{
    // InstancePointer is used so that a manager destroyed before the hint is skipped.
    if (CHintManager* manager = CHintManager::InstancePointer())
        manager->Unregister(this);
    m_alias = Name();
    m_dispatcher = Name();
    m_prototype = Name();
    m_context.reset();
    ResetUnique();
}

void CHint::Start()
{
    CHintManager* manager = CHintManager::InstancePointer();
    if (CHintControllerPtr controller = manager ? manager->GetController(this) : nullptr)
        controller->Start();
}

void CHint::Hide()
{
    CHintManager* manager = CHintManager::InstancePointer();
    CHintControllerPtr controller = manager ? manager->GetController(this) : nullptr;
    // The hide request goes through the controller's callback, so a controller without one ignores
    // it.
    if (controller && controller->GetCallback())
        controller->GetCallback()->RequestHide();
}

void CHint::Terminate()
{
    CHintManager* manager = CHintManager::InstancePointer();
    CHintControllerPtr controller = manager ? manager->GetController(this) : nullptr;
    if (controller && controller->GetCallback())
        controller->GetCallback()->RequestTerminate();
}

void CHint::SetParams(const CParams& params)
{
    const ParamMap& map = params.ToMap();
    Name name;
    // A key that is missing or of another kind leaves the current value unchanged.
    if (GetTypedParam(map, Name("name"), name))
        SetName(name);
    Guid guid{};
    if (GetTypedParam(map, Name("guid"), guid))
        SetGUID(guid);
    float cooldown = 0.0f;
    if (params.GetFloat(Name("cooldown"), cooldown))
    {
        // A NaN would pass the clamp and the dispatcher would cool down for ever.
        if (std::isfinite(cooldown))
            m_cooldown = std::clamp(cooldown, 0.0f, 3600.0f);
        else
            LogPrint(LOG_WARN, "hint.proto", "Hint prototype %s: \"cooldown\" is not a finite number; left out",
                     m_prototype.c_str());
    }
}

void CHint::ResetHint()
{
    ResetUnique();
    m_cooldown = 0.0f;
    m_prototype = Name();
    m_dispatcher = Name();
    // Queued is the default state, so a prototype without the queued flag clears it again in
    // InitFromPrototype.
    m_queued = true;
    m_terminator = m_blocker = m_breaker = m_urgent = m_finished = false;
    m_context.reset();
}

bool CHint::InitFromPrototype(Name key)
{
    // The reset happens before the lookup, so a failed lookup still leaves a cleared hint with an
    // empty prototype.
    ResetHint();
    const CHintProtoStorage* storage = CHintProtoStorage::InstancePointer();
    const CHintProto* proto = storage ? storage->FindPrototype(key) : nullptr;
    if (!proto)
        return false;
    m_prototype = key;
    // SetParams is virtual, so a subclass reads its own keys here. m_prototype is already set, so
    // the cooldown warning can name the prototype.
    SetParams(proto->params);
    m_terminator = proto->HasFlag(HintProtoFlags::kTerminator);
    m_blocker = proto->HasFlag(HintProtoFlags::kBlocker);
    m_breaker = proto->HasFlag(HintProtoFlags::kBreaker);
    m_queued = proto->HasFlag(HintProtoFlags::kQueued);
    m_urgent = proto->HasFlag(HintProtoFlags::kUrgent);
    return true;
}

void CHint::SetContext(const HintContextPtr& context)
{
    m_context = context;
}
