/*
 * Queues aggregates with a countdown taken from the supervisor's hold time; each update counts
 * them down, and every aggregate whose time is up leaves the queue and gets a new destructor
 * attached.
 */
#include "game/hiddenobjects/DelayedDeleteManager.h"

#include "components/CComponent.h"
#include "components/CComponentFactory.h"
#include "components/ComponentTypeId.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"

DelayedDeleteManager::~DelayedDeleteManager() = default;

void DelayedDeleteManager::Initialize()
{
    m_delay = CHiddenObjectSupervisor::Instance()->GetSettings().collectHoldTime;
}

void DelayedDeleteManager::Add(const CComponentPtr& aggregate)
{
    if (aggregate)
        m_queue.emplace_back(aggregate, m_delay);
}

void DelayedDeleteManager::Update(float dt)
{
    // Walks backwards so that erasing entry i leaves the lower, unvisited entries at their
    // indices.
    for (size_t i = m_queue.size(); i-- > 0;)
    {
        m_queue[i].second -= dt;
        if (m_queue[i].second > 0.0f)
            continue;
        // Copied before the erase, which destroys the queued pointer.
        const CComponentPtr aggregate = m_queue[i].first;
        m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(i));
        if (const CComponentPtr destructor =
                CComponentFactory::Instance()->Create(ComponentTypes::Destructor().GetFull()))
            destructor->Attach(aggregate);
    }
}
