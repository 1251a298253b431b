/*
 * Implements the in-place inventory tasks: a base queue bound to one request and three kinds that
 * build their steps from the inventory as it is when Build is called. At entry the base lets the
 * kind put data into its context, rebinds the request read from that context, raises an owned
 * request to running and plays the kind's sound before the first step starts. At exit, or at
 * destruction without an exit, an owned request is raised to done. Each kind re-types the bound
 * request in OnRequestChanged, so its typed pointer is null while the request is of another kind
 * or unbound, and Build then builds nothing.
 */
#include "game/inventory/CInventoryGameTaskQueue.h"

#include "game/inventory/CGameInventoryFadeItemTask.h"
#include "game/inventory/CGameInventorySubTasks.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/InventoryTaskParams.h"
#include "scene/ISoundEffectPlayer.h"
#include "tasks/CTaskCallback.h"

namespace
{
// Function-local statics build each name once, on first use, rather than at program start.
const ResourceName& AddSound()
{
    static const ResourceName name("inventory-item-add");
    return name;
}

const ResourceName& RemoveSound()
{
    static const ResourceName name("inventory-item-remove");
    return name;
}

// Sets the fade's length and hands it back as a plain game task, so a fade is built and queued in
// one expression.
CGameTask* Fade(CGameInventoryFadeItemTask* fade, float duration)
{
    fade->SetDuration(duration);
    return fade;
}
} // namespace

CInventoryGameTaskQueue::~CInventoryGameTaskQueue()
{
    // OnExit unbinds the request, so a task that exited normally does not reach this, and an
    // unowned request is left to the task that owns it.
    if (OwnsRequest() && GetRequest())
        GetRequest()->RaiseState(Inventory::TaskState::Done);
}

void CInventoryGameTaskQueue::OnEntry()
{
    // PrepareContext runs first so that a kind that stores its request in the context (the amend)
    // has it there before GetTask reads it back.
    PrepareContext();
    // The owning flag is read before the rebind because SetRequest takes it again as an argument.
    const bool owns = OwnsRequest();
    SetRequest(InventoryTaskParams::GetTask(GetContext()), owns);
    if (owns && GetRequest())
        GetRequest()->RaiseState(Inventory::TaskState::Run);
    PlayEntrySound();
    CAdvancedQueueTaskManager::OnEntry();
}

void CInventoryGameTaskQueue::OnExit()
{
    // The steps exit before the request is marked done, so the inventory's queue sees it done only
    // after every step has finished.
    CAdvancedQueueTaskManager::OnExit();
    if (OwnsRequest() && GetRequest())
        GetRequest()->RaiseState(Inventory::TaskState::Done);
    // Unbinding keeps the destructor from raising the request again.
    SetRequest(nullptr, OwnsRequest());
}

// --- Add ---

const Name& CGameInventoryAddInplaceTask::TypeName()
{
    static const Name name("Inventory::AddInplace");
    return name;
}

const Name& CGameInventoryAddInplaceTask::GetType() const
{
    return TypeName();
}

void CGameInventoryAddInplaceTask::OnRequestChanged()
{
    m_typed = Inventory::AddTaskPtr(dynamic_cast<Inventory::AddTask*>(GetRequest().get()));
}

bool CGameInventoryAddInplaceTask::Build(float fadeTime)
{
    if (!m_typed)
        return false;
    // An unknown item (INVALID) or a refused one builds no steps and Build answers false.
    const Inventory::AddResult check = CInventory::Instance()->CheckAddItem(m_typed->name, m_typed->count);
    if (check != Inventory::NEW && check != Inventory::STACK)
        return false;
    // The lock brackets the add and the fade so the window cannot scroll while the picture fades
    // in; the remember step adds the item and records the slot it went to.
    AddTask(new CGameInventoryScrollLockTask(true));
    AddTask(new CGameInventoryAddItemRememberSlotTask());
    AddTask(Fade(new CGameInventoryFadeInItemTask(), fadeTime));
    AddTask(new CGameInventoryScrollLockTask(false));
    return true;
}

void CGameInventoryAddInplaceTask::PlayEntrySound()
{
    PlaySoundEffect(AddSound(), Name(), false, false);
}

// --- Remove ---

const Name& CGameInventoryRemoveInplaceTask::TypeName()
{
    static const Name name("Inventory::RemoveInplace");
    return name;
}

const Name& CGameInventoryRemoveInplaceTask::GetType() const
{
    return TypeName();
}

void CGameInventoryRemoveInplaceTask::OnRequestChanged()
{
    m_typed = Inventory::RemoveTaskPtr(dynamic_cast<Inventory::RemoveTask*>(GetRequest().get()));
}

bool CGameInventoryRemoveInplaceTask::Build(float fadeTime)
{
    if (!m_typed)
        return false;
    // Only REMOVE_PART and REMOVE_SLOT build steps; REMOVE_NOTHING answers false.
    const Inventory::RemoveResult check = CInventory::Instance()->CheckRemoveItem(m_typed->name, m_typed->count);
    if (check != Inventory::REMOVE_PART && check != Inventory::REMOVE_SLOT)
        return false;
    // When the slot goes, the hand lets go of the item before its count drops, and the emptied
    // slot fades out before it is erased; a stack that keeps some, for example 3 losing 1, only
    // has its count lowered, with no fade.
    const bool slotGoes = check == Inventory::REMOVE_SLOT;
    AddTask(new CGameInventoryScrollLockTask(true));
    if (slotGoes)
        AddTask(new CGameInventoryDropTargetItemTask());
    AddTask(new CGameInventoryRemoveItemRememberSlotTask());
    if (slotGoes)
    {
        AddTask(Fade(new CGameInventoryFadeOutItemTask(), fadeTime));
        AddTask(new CGameInventoryRemoveSlotTask());
    }
    AddTask(new CGameInventoryScrollLockTask(false));
    return true;
}

void CGameInventoryRemoveInplaceTask::PlayEntrySound()
{
    PlaySoundEffect(RemoveSound(), Name(), false, true);
}

// --- Amend ---

const Name& CGameInventoryAddExInplaceTask::TypeName()
{
    static const Name name("Inventory::AddExInplace");
    return name;
}

const Name& CGameInventoryAddExInplaceTask::GetType() const
{
    return TypeName();
}

void CGameInventoryAddExInplaceTask::OnRequestChanged()
{
    m_typed = Inventory::AddExTaskPtr(dynamic_cast<Inventory::AddExTask*>(GetRequest().get()));
}

void CGameInventoryAddExInplaceTask::PrepareContext()
{
    if (!m_typed)
        return;
    // Runs before OnEntry reads the request back, so the slot chosen for the amend is in the
    // context for the steps; without a typed request nothing is stored.
    InventoryTaskParams::SetTask(GetContext(), GetRequest());
    InventoryTaskParams::SetSlot(GetContext(), m_typed->info.slot.GetSlot());
}

bool CGameInventoryAddExInplaceTask::Build(float fadeTime)
{
    if (!m_typed)
        return false;
    Inventory::AmendInfo& amend = m_typed->info;
    const Inventory::SlotPtr slot = amend.slot.GetSlot();
    // No slot, or a slot that is not an item slot (a reserved one), gets its item put in and faded
    // in over the whole fade time.
    if (!slot || slot->GetKind() != Inventory::SlotKind::Item)
    {
        AddTask(new CGameInventoryPutItemTask(true, false));
        AddTask(Fade(new CGameInventoryFadeInItemTask(), fadeTime));
        return true;
    }
    const CInventoryItemControllerPtr& controller = slot->GetController();
    // A missing controller or item counts as showing the empty name, which differs from any
    // non-empty variant and so takes the fade path.
    const Name shown = controller && controller->GetItem() ? controller->GetItem()->GetVariantName() : Name();
    // Without a variant to show nothing needs a fade, but a stack still takes the count.
    if (amend.variant.Empty() || shown == amend.variant)
    {
        AddTask(new CGameInventoryPutItemTask(false, false));
        return true;
    }
    // A change of variant splits the fade time: 1.0 s gives 0.5 s out, the swap, then 0.5 s in.
    AddTask(Fade(new CGameInventoryFadeOutItemTask(), fadeTime / 2));
    AddTask(new CGameInventoryPutItemTask(false, true));
    AddTask(Fade(new CGameInventoryFadeInItemTask(), fadeTime / 2));
    return true;
}

void CGameInventoryAddExInplaceTask::PlayEntrySound()
{
    PlaySoundEffect(AddSound(), Name(), false, false);
}
