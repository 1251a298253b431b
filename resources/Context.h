#pragma once

#include "resources/PrivateData.h"
#include "resources/Request.h"

#include <cstdint>
#include <vector>

namespace Resources
{

// The requests of an acquisition in flight and their counts since the last reset. It listens to
// exactly the requests in its pending list.
class Context : public PrivateData, public RequestListener
{
  public:
    ~Context() override;

    /// Nothing for null or an already pending request; otherwise listens to it and counts it.
    void AddRequest(const RequestPtr& request);
    /// Stops listening to every pending request, drops them and zeroes the total.
    void ClearRequests();
    /// ClearRequests, then zeroes the failed and succeeded counts.
    void Reset() override;
    /// Counts the result and hands the request to the owner's handler.
    void OnRequestComplete(Request& request) override;

    uint32_t Total() const
    {
        return m_total;
    }
    uint32_t Succeeded() const
    {
        return m_succeeded;
    }
    uint32_t Failed() const
    {
        return m_failed;
    }
    const std::vector<RequestPtr>& Pending() const
    {
        return m_pending;
    }

  private:
    std::vector<RequestPtr> m_pending;
    uint32_t m_failed = 0;
    uint32_t m_succeeded = 0;
    uint32_t m_total = 0;
};

} // namespace Resources
