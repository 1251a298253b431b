#include "game/inventory/CGameInventoryFadeItemTask.h"

#include "game/inventory/InventoryTaskParams.h"

#include <algorithm>
#include <cmath>

void CGameInventoryFadeItemTask::OnEntry()
{
    m_from = std::clamp(m_from, 0.0f, 1.0f);
    m_to = std::clamp(m_to, 0.0f, 1.0f);
    // Not a number would pass the clamp and the fade would never end: it runs the default second.
    m_duration = std::isnan(m_duration) ? 1.0f : std::clamp(m_duration, 0.1f, 10.0f);
    m_remaining = 0.0f;
    m_rate = 0.0f;
    const Inventory::SlotPtr slot = InventoryTaskParams::GetSlot(GetContext());
    m_view = slot ? IInventoryItemViewSource::Find(slot->GetController()) : nullptr;
    if (!m_view || m_to == m_from)
        return;
    // Continue from where the picture is: a picture half faded in needs half the time.
    const float t = std::clamp((m_view->GetColor().a - m_from) / (m_to - m_from), 0.0f, 1.0f);
    m_remaining = (1.0f - t) * m_duration;
    m_rate = (m_to - m_from) / m_duration;
}

void CGameInventoryFadeItemTask::Update(float dt)
{
    if (!m_view)
        return;
    m_remaining -= dt;
    Color color = m_view->GetColor();
    color.a = std::clamp(color.a + dt * m_rate, 0.0f, 1.0f);
    m_view->SetColor(color);
}

bool CGameInventoryFadeItemTask::IsFinished() const
{
    return !m_view || m_remaining <= 0.0f;
}

void CGameInventoryFadeItemTask::OnExit()
{
    m_view.reset();
}

const Name& CGameInventoryFadeInItemTask::TypeName()
{
    static const Name name("Inventory::FadeInItem");
    return name;
}

const Name& CGameInventoryFadeInItemTask::GetType() const
{
    return TypeName();
}

const Name& CGameInventoryFadeOutItemTask::TypeName()
{
    static const Name name("Inventory::FadeOutItem");
    return name;
}

const Name& CGameInventoryFadeOutItemTask::GetType() const
{
    return TypeName();
}
