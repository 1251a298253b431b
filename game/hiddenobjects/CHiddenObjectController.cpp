/*
 * Keeps one hidden object's status and posts an event to the common custom event source for each
 * change. Clicks reported by the attached hidden-object component become a find while the object
 * is collectable, and a wrong click otherwise. On the find it stores the item name and object
 * path, so handlers that run later still see them after a script has taken the object apart.
 */
#include "game/hiddenobjects/CHiddenObjectController.h"

#include "components/ComponentTypeId.h"
#include "components/IItem.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"

namespace
{
template <class Event> void Post(Event* event)
{
    CCommonCustomEventSource::Instance()->Post(CustomEventPtr(event));
}
} // namespace

CHiddenObjectController::~CHiddenObjectController()
{
    Detach();
}

void CHiddenObjectController::SetStatus(int32_t status)
{
    if (status == m_status)
        return;
    const int32_t previous = m_status;
    // Entering Collected records the find. Removed keeps any recorded find, so a removal after the
    // find still reports it. Every other status forgets it.
    if (status == Collected)
        RememberFind();
    else if (status != Removed)
        m_foundName = m_foundPath = Name();
    m_status = status;
    // Detaching before the event is posted means a removed object sends no more clicks to this
    // controller.
    if (status == Removed)
        Detach();
    Announce(previous);
}

void CHiddenObjectController::Announce(int32_t previous)
{
    using namespace HiddenObjectEvents;
    const CHiddenObjectControllerPtr self(this);
    switch (m_status)
    {
    case Registered:
        // m_collectable is true only in Collectable; Removed leaves it as it was.
        m_collectable = false;
        Post(new RegisteredEvent(self));
        break;
    case Removed:
        Post(new RemovedEvent(self, static_cast<HiddenObjectStatus>(previous)));
        break;
    case Selected:
        m_collectable = false;
        Post(new SelectedEvent(self));
        break;
    case Active:
        m_collectable = false;
        Post(new ActivatedEvent(self));
        break;
    case Collectable:
        m_collectable = true;
        Post(new CollectableEvent(self));
        break;
    case Collected:
        m_collectable = false;
        Post(new CollectedEvent(self));
        break;
    default:
        break;
    }
}

bool CHiddenObjectController::Attach(const CComponentPtr& component)
{
    // Detaching first means the controller never listens to two components at once.
    Detach();
    if (!component)
        return false;
    m_component.Assign(component);
    CHiddenObjectComponent* hidden = m_component.GetInterface();
    // The reference accepts any component; one without the hidden-object interface is dropped
    // again and reported as a failure.
    if (!hidden)
    {
        m_component.Clear();
        return false;
    }
    hidden->AddListener(this);
    m_renderItem.SetQuery(hidden, ComponentTypes::GraphicsSpriteItem().GetFull(), QueryCriterion::Complete);
    m_renderItem.Refresh();
    return true;
}

bool CHiddenObjectController::Detach()
{
    CHiddenObjectComponent* hidden = m_component.GetInterface();
    // A target without the interface is still cleared, only without leaving any listener list.
    if (!m_component.HasTarget())
        return false;
    if (hidden)
        hidden->RemoveListener(this);
    m_renderItem.Clear();
    m_component.Clear();
    return true;
}

Name CHiddenObjectController::GetItemName() const
{
    CHiddenObjectComponent* hidden = m_component.GetInterface();
    IItemComponent* items = hidden ? hidden->GetItemComponent() : nullptr;
    IItem* item = items ? items->GetItem() : nullptr;
    return item ? item->GetId() : Name();
}

Name CHiddenObjectController::LiveObjectPath() const
{
    const CComponentPtr& component = m_component.GetTarget();
    if (!component)
        return Name();
    // The aggregate is the component's parent; a component without a parent gives its own path.
    return component->GetParent() ? component->GetParent()->GetPath() : component->GetPath();
}

void CHiddenObjectController::RememberFind()
{
    const Name name = GetItemName();
    // An empty live name does not overwrite a name already recorded.
    if (!name.Empty())
        m_foundName = name;
    if (m_component.HasTarget())
        m_foundPath = LiveObjectPath();
}

Name CHiddenObjectController::GetFoundItemName() const
{
    // Before any find, or when the find recorded no name, the live item name is used.
    return m_foundName.Empty() ? GetItemName() : m_foundName;
}

Name CHiddenObjectController::GetObjectPath() const
{
    return m_foundPath.Empty() ? LiveObjectPath() : m_foundPath;
}

CRenderItemComponent* CHiddenObjectController::GetRenderItem()
{
    // Null whenever no component is attached, whatever the query reference still holds.
    return m_component.HasTarget() ? m_renderItem.Get() : nullptr;
}

void CHiddenObjectController::OnHiddenObjectClick(CHiddenObjectComponent*, int32_t x, int32_t y, int32_t button)
{
    using namespace HiddenObjectEvents;
    // Every status but Collectable counts as not collectable, Collected included, so a second
    // click on a found object posts a wrong click.
    if (!m_collectable)
    {
        Post(new WrongClickEvent());
        return;
    }
    // Posting may not drop this controller, but a listener of the events later may: hold it while posting.
    const CHiddenObjectControllerPtr self(this);
    // The status is set here without SetStatus, so only the collected event is posted, then the
    // found-click event. Both carry the controller.
    if (m_status != Collected)
    {
        RememberFind();
        m_status = Collected;
        m_collectable = false;
        Post(new CollectedEvent(self));
    }
    Post(new FoundClickEvent(self, MouseButtonInputEvent{x, y, button, 0}));
}
