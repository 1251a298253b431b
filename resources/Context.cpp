/*
 * Tracks an acquisition's requests. Each added request gets this context as a listener. Its
 * completion removes it from the pending list, adds it to the succeeded or failed count, and
 * passes it to the owner's handler.
 */
#include "resources/Context.h"

#include "resources/Entity.h"
#include "resources/Handler.h"
#include "resources/ResourceManager.h"

#include <algorithm>

namespace Resources
{

Context::~Context()
{
    ClearRequests();
}

void Context::AddRequest(const RequestPtr& request)
{
    // A linear search, so the same request is never listened to or counted twice.
    if (!request || std::find(m_pending.begin(), m_pending.end(), request) != m_pending.end())
        return;
    request->AddListener(this);
    m_pending.push_back(request);
    ++m_total;
}

void Context::ClearRequests()
{
    for (const RequestPtr& request : m_pending)
        request->RemoveListener(this);
    m_pending.clear();
    // Only the total is zeroed; the result counts last until Reset.
    m_total = 0;
}

void Context::Reset()
{
    ClearRequests();
    m_failed = 0;
    m_succeeded = 0;
}

void Context::OnRequestComplete(Request& request)
{
    // Taken before the erase below, which may drop the pending list's reference, so the request
    // outlives the handler call.
    RequestPtr held(&request);
    ContextPtr self(this); // the handler may detach this context while finishing
    request.RemoveListener(this);
    auto it = std::find(m_pending.begin(), m_pending.end(), held);
    if (it != m_pending.end())
        m_pending.erase(it);
    if (request.Result())
        ++m_succeeded;
    else
        ++m_failed;
    EntityPtr owner = Find(Owner());
    const HandlerPtr& handler = GetHandler(Owner());
    if (owner && handler)
        handler->Complete(owner, held);
}

} // namespace Resources
