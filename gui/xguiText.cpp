/*
 * Measures first, so the owning widget's auto height reads the new size.
 */
#include "gui/xguiText.h"

#include "gui/xguiTextWidget.h"

void xguiText::UpdateMetrics()
{
    hgexText::UpdateMetrics();
    if (m_owner)
        m_owner->UpdateAutoHeight();
}
