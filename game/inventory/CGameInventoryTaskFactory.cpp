/*
 * Turns an inventory request into its animated in-place task queue and reads the fade time from
 * the settings. CreateTask picks the queue type by the request's kind, hands it the request and
 * builds it with the current fade time. A failed build takes the request back and returns null; on
 * success the caller receives ownership of the queue.
 */
#include "game/inventory/CGameInventoryTaskFactory.h"

#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/SettingsSection.h"
#include "game/inventory/CInventoryGameTaskQueue.h"

#include <cmath>
#include <memory>

float CGameInventoryTaskFactory::GetFadeTime()
{
    static const Name sectionName("effect/inventory");
    static const Name key("fade-time");
    constexpr float kDefault = 1.0f;
    float time = kDefault;
    // A missing section leaves the default of 1 second.
    if (const Settings::Section* section = CSettingsManager::Instance()->FindSection(sectionName, Settings::CURRENT))
        section->GetFloat(key, time);
    // A NaN would survive every clamp and keep the fade from ever ending.
    if (!std::isfinite(time))
    {
        LogPrint(LOG_WARN, "inventory.gametask.factory", "\"%s\" of \"%s\" is not a finite number; %g is used",
                 key.c_str(), sectionName.c_str(), double(kDefault));
        return kDefault;
    }
    return time;
}

CGameTask* CGameInventoryTaskFactory::CreateTask(const Inventory::TaskPtr& request)
{
    if (!request || request->GetMode() == Inventory::TaskMode::Immediate)
        return nullptr;
    std::unique_ptr<CInventoryGameTaskQueue> task;
    switch (request->GetKind())
    {
    case Inventory::TaskKind::Add:
        task = std::make_unique<CGameInventoryAddInplaceTask>();
        break;
    case Inventory::TaskKind::Remove:
        task = std::make_unique<CGameInventoryRemoveInplaceTask>();
        break;
    case Inventory::TaskKind::Amend:
        task = std::make_unique<CGameInventoryAddExInplaceTask>();
        break;
    case Inventory::TaskKind::Pick:
        return nullptr;
    }
    // The request is set before Build, so the queue is built for this request.
    task->SetRequest(request, true);
    if (!task->Build(GetFadeTime()))
    {
        // Built but never run: the request is not this task's to finish.
        task->SetRequest(nullptr, false);
        return nullptr;
    }
    // Ownership passes to the caller here; on every earlier return the unique_ptr destroys the
    // queue.
    return task.release();
}
