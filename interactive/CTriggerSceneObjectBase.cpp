/*
 * Builds and runs the component tree behind a trigger-like scene object. The constructor makes an
 * entity-zone root holding "active", "callback", "clickable" and any extra parts. It ties the
 * root's transform to the object's node and hooks a Dispatch listener into the callback part,
 * which turns pointer events into the object's handlers. Registration is mirrored into the global
 * component manager. Accessors find parts by name and fall back to neutral values when a part is
 * missing. A debug view part can be added and removed on demand.
 */
#include "interactive/CTriggerSceneObjectBase.h"

#include "components/CActiveObjectCallbackComponent.h"
#include "components/CActiveObjectClickableComponent.h"
#include "components/CActiveObjectComponent.h"
#include "components/CComponentFactory.h"
#include "components/CEntityDebugViewComponent.h"
#include "components/CGlobalComponentManager.h"
#include "components/CZoneEntityComponent.h"
#include "components/ComponentQuery.h"
#include "components/ComponentTypeId.h"
#include "core/Guid.h"
#include "render/CHitBody.h"

namespace
{

// Each entry's name is also the name the accessors look up, so these names must stay in step with
// PartNames.
const AggregatePart kTriggerParts[] = {
    {"active", &ComponentTypes::ActiveObject},
    {"callback", &ComponentTypes::ActiveObjectCallback},
    {"clickable", &ComponentTypes::BehaviorClickable},
};

struct PartNames
{
    Name entity{"entity"};
    Name active{"active"};
    Name callback{"callback"};
    Name clickable{"clickable"};
    Name debugView{"debugview"};
};

const PartNames& Names()
{
    static const PartNames s_names;
    return s_names;
}

CComponentPtr CreatePart(const ComponentTypeId& type, Name name)
{
    return CComponentFactory::Instance()->CreateNamed(type.GetFull(), name);
}

} // namespace

void CTriggerSceneObjectBase::Dispatch::OnMouseEnter(IActiveObjectComponent*, int32_t x, int32_t y)
{
    m_owner.FireEnter(x, y);
}

void CTriggerSceneObjectBase::Dispatch::OnMouseLeave(IActiveObjectComponent*, int32_t x, int32_t y)
{
    m_owner.FireLeave(x, y);
}

// Press and release are dropped here while the object is disabled; enter, leave and click go
// through the Fire methods instead.
void CTriggerSceneObjectBase::Dispatch::OnMouseDown(IActiveObjectComponent*, int32_t x, int32_t y, int32_t button)
{
    if (m_owner.IsEnabled())
        m_owner.OnPressed(x, y, button);
}

void CTriggerSceneObjectBase::Dispatch::OnMouseUp(IActiveObjectComponent*, int32_t x, int32_t y, int32_t button)
{
    if (m_owner.IsEnabled())
        m_owner.OnReleased(x, y, button);
}

void CTriggerSceneObjectBase::Dispatch::OnMouseClick(IActiveObjectComponent*, int32_t x, int32_t y, int32_t button)
{
    m_owner.FireActivate(x, y, button);
}

// m_dispatch is made in the initializer list, so it exists when ConnectTriggerComponents adds it
// as a listener.
CTriggerSceneObjectBase::CTriggerSceneObjectBase(Name type, std::initializer_list<AggregatePart> extraParts)
    : CActiveSceneObject(type), m_dispatch(std::make_unique<Dispatch>(*this))
{
    CreateTriggerComponents(extraParts);
    ConnectTriggerComponents();
}

// The listener is removed before the Dispatch is freed, so the callback part is never left
// pointing at it.
CTriggerSceneObjectBase::~CTriggerSceneObjectBase()
{
    DisconnectTriggerComponents();
    m_dispatch.reset();
}

// A fresh GUID on each call, so every trigger's tree gets its own base path.
Name CTriggerSceneObjectBase::MakeComponentBasePath()
{
    return Name(FormatGuid(NewGuid()));
}

// If the root cannot be made, the object has no component and every accessor gives null or its
// default. A part that cannot be made is skipped, and the rest still attach. SetComponent comes
// last, after the tree is complete.
void CTriggerSceneObjectBase::CreateTriggerComponents(std::initializer_list<AggregatePart> extraParts)
{
    const CComponentPtr root = CreatePart(ComponentTypes::EntityZone(), Names().entity);
    if (!root)
        return;
    root->SetBasePath(MakeComponentBasePath());
    auto attach = [&root](const AggregatePart& part) {
        if (const CComponentPtr made = CreatePart(part.type(), Name(part.name)))
            made->Attach(root);
    };
    for (const AggregatePart& part : kTriggerParts)
        attach(part);
    for (const AggregatePart& part : extraParts)
        attach(part);
    SetComponent(root);
}

void CTriggerSceneObjectBase::ConnectTriggerComponents()
{
    if (!GetComponent())
        return;
    // The root follows the object's transform node only when it implements ITransformComponent.
    if (auto* transform = dynamic_cast<ITransformComponent*>(GetComponent().get()))
        transform->SetTransformParent(GetTransformNode());
    if (CActiveObjectCallbackComponent* callback = GetCallbackComponent())
        callback->AddListener(m_dispatch.get());
}

void CTriggerSceneObjectBase::DisconnectTriggerComponents()
{
    if (!GetComponent())
        return;
    if (CActiveObjectCallbackComponent* callback = GetCallbackComponent())
        callback->RemoveListener(m_dispatch.get());
    if (auto* transform = dynamic_cast<ITransformComponent*>(GetComponent().get()))
        transform->SetTransformParent(nullptr);
}

void CTriggerSceneObjectBase::SyncRegistration()
{
    SyncPartRegistration(GetComponent().get());
}

// A registered object registers the whole tree. Otherwise the tree is unregistered, which is
// skipped when no manager instance exists.
void CTriggerSceneObjectBase::SyncPartRegistration(CComponent* part) const
{
    if (!part)
        return;
    if (IsRegistered())
        CGlobalComponentManager::Instance()->RegisterComponentTree(part);
    else if (CGlobalComponentManager* manager = CGlobalComponentManager::InstancePointer())
        manager->UnregisterComponentTree(part);
}

CComponent* CTriggerSceneObjectBase::FindPartComponent(Name name) const
{
    // The tree holds what the query finds, so the plain pointer stays valid while the tree does.
    return QueryComponent(GetComponent(), QueryDomain::Self, QueryMatch::Path, QueryCriterion::Leaf, name).get();
}

CZoneEntityComponent* CTriggerSceneObjectBase::GetEntityComponent() const
{
    return FindPart<CZoneEntityComponent>(Names().entity);
}

CActiveObjectComponent* CTriggerSceneObjectBase::GetActiveComponent() const
{
    return FindPart<CActiveObjectComponent>(Names().active);
}

CActiveObjectCallbackComponent* CTriggerSceneObjectBase::GetCallbackComponent() const
{
    return FindPart<CActiveObjectCallbackComponent>(Names().callback);
}

CActiveObjectClickableComponent* CTriggerSceneObjectBase::GetClickableComponent() const
{
    return FindPart<CActiveObjectClickableComponent>(Names().clickable);
}

void CTriggerSceneObjectBase::SetPriority(int32_t priority)
{
    if (CActiveObjectComponent* active = GetActiveComponent())
        active->SetPriority(priority);
}

// Without an "active" part, the priority reads 0 and setting it does nothing.
int32_t CTriggerSceneObjectBase::GetPriority() const
{
    const CActiveObjectComponent* active = GetActiveComponent();
    return active ? active->GetPriority() : 0;
}

void CTriggerSceneObjectBase::SetCursor(const Name& cursor)
{
    if (CActiveObjectComponent* active = GetActiveComponent())
        active->SetCursor(cursor);
}

const Name& CTriggerSceneObjectBase::GetCursor() const
{
    // The component answers by value; the answer given by reference lives here.
    const CActiveObjectComponent* active = GetActiveComponent();
    // The reference stays valid until the next GetCursor call overwrites m_cursorAnswer.
    m_cursorAnswer = active ? active->GetCursor() : Name();
    return m_cursorAnswer;
}

bool CTriggerSceneObjectBase::IsOccluder() const
{
    const CActiveObjectComponent* active = GetActiveComponent();
    return active && active->IsOccluder();
}

void CTriggerSceneObjectBase::SetAutoHint(bool autoHint)
{
    m_autoHint = autoHint;
}

bool CTriggerSceneObjectBase::IsAutoHint() const
{
    return m_autoHint;
}

CHitBody* CTriggerSceneObjectBase::GetHitBody() const
{
    const CZoneEntityComponent* entity = GetEntityComponent();
    return entity ? entity->GetHitBody() : nullptr;
}

// The base registers first and the components follow; unregistering undoes this in reverse order.
void CTriggerSceneObjectBase::OnRegistered()
{
    CActiveSceneObject::OnRegistered();
    RegisterComponents();
}

void CTriggerSceneObjectBase::OnUnregistered()
{
    UnregisterComponents();
    CActiveSceneObject::OnUnregistered();
}

// Both the active and the clickable parts get the flag.
void CTriggerSceneObjectBase::OnEnabledChanged()
{
    const bool enabled = IsEnabled();
    if (CActiveObjectComponent* active = GetActiveComponent())
        active->SetEnabled(enabled);
    if (CActiveObjectClickableComponent* clickable = GetClickableComponent())
        clickable->SetEnabled(enabled);
}

void CTriggerSceneObjectBase::OnOccluderChanged()
{
    // The qualified call reads the object's own flag; the override above reads the component,
    // which would only return its current value.
    if (CActiveObjectComponent* active = GetActiveComponent())
        active->SetOccluder(CActiveSceneObject::IsOccluder());
}

// Without an entity part, the body is destroyed when `body` goes out of scope.
void CTriggerSceneObjectBase::ApplyHitBody(std::unique_ptr<CHitBody> body)
{
    if (CZoneEntityComponent* entity = GetEntityComponent())
        entity->SetHitBody(std::move(body));
}

// Does nothing when a debug view already exists, so repeated calls add at most one. The new view
// is registered at once if the object is registered.
void CTriggerSceneObjectBase::ShowDebugView()
{
    const CComponentPtr& root = GetComponent();
    if (!root || FindPartComponent(Names().debugView))
        return;
    const CComponentPtr view = CreatePart(ComponentTypes::DebugViewEntity(), Names().debugView);
    if (!view || !view->Attach(root))
        return;
    SyncPartRegistration(view.get());
}

// The view is unregistered from the manager before it is taken out of the tree and reset.
void CTriggerSceneObjectBase::HideDebugView()
{
    const CComponentPtr view(FindPartComponent(Names().debugView));
    if (!view)
        return;
    if (CGlobalComponentManager* manager = CGlobalComponentManager::InstancePointer())
        manager->UnregisterComponentTree(view.get());
    view->Detach();
    view->DetachChildren();
    view->Reset();
    view->Detach();
}
