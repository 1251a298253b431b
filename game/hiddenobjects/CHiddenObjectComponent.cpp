/*
 * Implements the hidden-object component. InitType sets up four sibling queries, and OnAttach
 * resolves them and joins the callback component's listeners. Release, reached from detach, reset
 * and the destructor, leaves that listener list and drops every reference. A click from the
 * callback is passed on only when it hits this component's own active object.
 */
#include "game/hiddenobjects/CHiddenObjectComponent.h"

#include "components/ComponentTypeId.h"

const ComponentTypeId& CHiddenObjectComponent::StaticType()
{
    return ComponentTypes::ItemHiddenObject();
}

CHiddenObjectComponent::~CHiddenObjectComponent()
{
    Release();
}

bool CHiddenObjectComponent::SetParams(const ParamMap&)
{
    // No parameters are read, so any map is accepted.
    return true;
}

void CHiddenObjectComponent::InitType()
{
    IComponent::InitType();
    m_activeObject.SetQuery(this, ComponentTypes::ActiveObject().GetFull(), QueryCriterion::Complete);
    m_callback.SetQuery(this, ComponentTypes::ActiveObjectCallback().GetFull(), QueryCriterion::Complete);
    m_behavior.SetQuery(this, ComponentTypes::BehaviorClickable().GetFull(), QueryCriterion::Complete);
    m_itemComponent.SetQuery(this, ComponentTypes::Item().GetFull(), QueryCriterion::Complete);
}

void CHiddenObjectComponent::Reset()
{
    Release();
    IComponent::Reset();
}

void CHiddenObjectComponent::OnAttach()
{
    m_activeObject.Refresh();
    m_callback.Refresh();
    m_behavior.Refresh();
    m_itemComponent.Refresh();
    // Without a resolved callback sibling the component joins nothing and receives no clicks.
    if (IActiveObjectCallbackComponent* callback = m_callback.GetInterface())
    {
        callback->AddListener(this);
        m_joined = callback;
        m_joinedComponent = m_callback.GetTarget();
    }
}

void CHiddenObjectComponent::OnDetach()
{
    Release();
}

void CHiddenObjectComponent::Release()
{
    // Only a joined callback is left, so Release can run again after a detach without touching any
    // listener list.
    if (m_joined)
        m_joined->RemoveListener(this);
    m_joined = nullptr;
    m_joinedComponent = nullptr;
    m_activeObject.Clear();
    m_callback.Clear();
    m_behavior.Clear();
    m_itemComponent.Clear();
}

void CHiddenObjectComponent::OnMouseClick(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button)
{
    IActiveObjectComponent* own = m_activeObject.Get();
    // Clicks the shared callback reports for other active objects are ignored, as is every click
    // while the own object is unresolved.
    if (!own || object != own)
        return;
    NotifyListeners(
        [&](CHiddenObjectComponentListener* listener) { listener->OnHiddenObjectClick(this, x, y, button); });
}
