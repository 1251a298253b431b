/*
 * Each adaptive tick calls the render function given at construction, if there is one.
 */
#include "core/CRenderService.h"

CRenderService::CRenderService(std::function<void()> render, CSystemTimer* timer)
    : CAdaptiveTickService(timer), m_render(std::move(render))
{
    SetPeriod(0.030303031f);
}

void CRenderService::OnTick()
{
    if (m_render)
        m_render();
}
