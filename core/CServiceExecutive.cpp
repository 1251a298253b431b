/*
 * Runs a service on the calling thread between the callback's before and after notices; a null
 * service returns false with no notices.
 */
#include "core/CServiceExecutive.h"

#include "core/CService.h"

bool CSTServiceExecutive::Execute(CService* service)
{
    if (!service)
        return false;
    if (m_callback)
        m_callback->OnBeforeExecute(this, service);
    service->Execute();
    if (m_callback)
        m_callback->OnAfterExecute(this, service);
    return true;
}
