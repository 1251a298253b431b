// The inventory's request queue: each update tick moves every request on by one state; adds and removes run one
// at a time, in queue order, either at once or as an animated game task.
#include "game/inventory/CInventory.h"

#include "game/inventory/CInventoryTaskFactory.h"

#include <algorithm>

using Inventory::TaskKind;
using Inventory::TaskMode;
using Inventory::TaskPtr;
using Inventory::TaskState;

void CInventory::QueueAddTask(Name name, uint32_t count, int32_t method)
{
    // Each queue call only appends a request in state New; nothing happens until the update ticks
    // move it on.
    m_requests.push_back(TaskPtr(new Inventory::AddTask(name, count, Inventory::ModeOf(method))));
}

void CInventory::QueueRemoveTask(Name name, uint32_t count, int32_t method)
{
    m_requests.push_back(TaskPtr(new Inventory::RemoveTask(name, count, Inventory::ModeOf(method))));
}

void CInventory::QueuePickTask(Name name)
{
    m_requests.push_back(TaskPtr(new Inventory::PickTask(name)));
}

void CInventory::QueueAmendTask(const Inventory::AmendInfo& amend, int32_t method)
{
    m_requests.push_back(TaskPtr(new Inventory::AddExTask(amend, Inventory::ModeOf(method))));
}

void CInventory::Update(float)
{
    // The requests of this tick: work done for one may queue more, which wait for the next tick.
    const Requests requests = m_requests;
    std::vector<const Inventory::Task*> done;
    for (const TaskPtr& request : requests)
    {
        if (request->GetState() == TaskState::Done)
            done.push_back(request.get());
        else
            Advance(request);
    }
    if (done.empty())
        return;
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                                    [&done](const TaskPtr& request) {
                                        return std::find(done.begin(), done.end(), request.get()) != done.end();
                                    }),
                     m_requests.end());
}

void CInventory::Advance(const TaskPtr& request)
{
    // One step per tick: an immediate add queued before tick 1 is Ready after tick 1, Run after
    // tick 2, carried out and Done in tick 3, and erased in tick 4.
    switch (request->GetState())
    {
    case TaskState::New:
        request->SetState(TaskState::Ready);
        break;
    case TaskState::Ready:
    case TaskState::Waiting:
        Dispatch(request);
        break;
    case TaskState::Run:
        Run(request);
        break;
    case TaskState::Running: // the game task moves it on when it ends
    case TaskState::Done:
        break;
    }
}

namespace
{
bool IsAddOrRemove(const Inventory::Task& request)
{
    return request.GetKind() == TaskKind::Add || request.GetKind() == TaskKind::Remove;
}
} // namespace

void CInventory::Dispatch(const TaskPtr& request)
{
    switch (request->GetKind())
    {
    case TaskKind::Add:
    case TaskKind::Remove: {
        // An add or remove waits while any other add or remove is in Run or Running; the request
        // itself is Ready or Waiting here, so it does not count. Earlier requests advance first,
        // so of two Ready adds the first goes to Run and the second sees it and waits.
        const bool busy = std::any_of(m_requests.begin(), m_requests.end(), [](const TaskPtr& other) {
            return IsAddOrRemove(*other) &&
                   (other->GetState() == TaskState::Run || other->GetState() == TaskState::Running);
        });
        request->SetState(busy ? TaskState::Waiting : TaskState::Run);
        break;
    }
    case TaskKind::Pick: {
        const CInventoryItemControllerPtr controller = FindController(Inventory::RequestName(request.get()));
        // A pick waits until its item is held with a count above 0, so it can be queued behind the
        // add of that item; one whose item never comes stays Waiting.
        request->SetState(controller && controller->GetCount() != 0 ? TaskState::Run : TaskState::Waiting);
        break;
    }
    case TaskKind::Amend:
        // An amend neither waits for adds and removes nor holds them up.
        request->SetState(TaskState::Run);
        break;
    }
}

void CInventory::Run(const TaskPtr& request)
{
    const Name name = Inventory::RequestName(request.get());
    const uint32_t count = Inventory::RequestCount(request.get());
    // A pick ignores its mode and is done whatever PickItemByName answers.
    if (request->GetKind() == TaskKind::Pick)
    {
        PickItemByName(name);
        request->SetState(TaskState::Done);
        return;
    }
    if (request->GetMode() == TaskMode::Immediate)
    {
        switch (request->GetKind())
        {
        case TaskKind::Add:
            AddItemNow(name, count);
            break;
        case TaskKind::Remove:
            RemoveItemNow(name, count);
            break;
        case TaskKind::Amend:
            PutItem(static_cast<Inventory::AmendTask&>(*request).info);
            break;
        case TaskKind::Pick:
            break;
        }
        // Done whatever the call answered: a refused add or remove is dropped, not tried again.
        request->SetState(TaskState::Done);
        return;
    }
    // While this request is Running, every other add or remove stays Waiting.
    CGameTask* task = CInventoryTaskFactory::Instance()->CreateGameTask(request);
    // Without a task the request is dropped; a task raises it to done when it ends.
    if (task)
        request->RaiseState(TaskState::Running);
    else
        request->SetState(TaskState::Done);
}
