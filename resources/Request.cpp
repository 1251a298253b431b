#include "resources/Request.h"

#include <vector>

namespace Resources
{

void Request::Complete(bool result)
{
    if (m_done)
        return;
    m_done = true;
    m_result = result;
    RequestPtr self(this);
    // A listener removes itself while notified; one removed by an earlier one is skipped.
    const std::vector<RequestListener*> listeners = m_listeners;
    for (RequestListener* listener : listeners)
        if (HasListener(listener))
            listener->OnRequestComplete(*this);
}

} // namespace Resources
