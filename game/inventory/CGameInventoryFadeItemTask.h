#pragma once

#include "game/inventory/IInventoryItemView.h"
#include "tasks/CGameTask.h"

// Fades the picture of the slot being changed ("inventory/slot") from one alpha to another over a duration
// (0.1 to 10 seconds), continuing from the alpha the picture has. Without a picture the fade is finished at once
// and changes nothing. Main thread only.
class CGameInventoryFadeItemTask : public CGameTask
{
  public:
    CGameInventoryFadeItemTask(float from, float to) : m_from(from), m_to(to)
    {
    }

    /// Seconds; clamped to 0.1..10 at the entry, where not a number runs as 1.
    void SetDuration(float seconds)
    {
        m_duration = seconds;
    }
    float GetDuration() const
    {
        return m_duration;
    }
    float GetRemaining() const
    {
        return m_remaining;
    }
    float GetRate() const
    {
        return m_rate;
    }
    const IInventoryItemViewPtr& GetView() const
    {
        return m_view;
    }

    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
    void OnExit() override;

  private:
    float m_from;
    float m_to;
    float m_duration = 1.0f;
    float m_rate = 0.0f;
    float m_remaining = 0.0f;
    IInventoryItemViewPtr m_view;
};

// "Inventory::FadeInItem": from alpha 0 to 1.
class CGameInventoryFadeInItemTask : public CGameInventoryFadeItemTask
{
  public:
    CGameInventoryFadeInItemTask() : CGameInventoryFadeItemTask(0.0f, 1.0f)
    {
    }
    static const Name& TypeName();
    const Name& GetType() const override;
};

// "Inventory::FadeOutItem": from alpha 1 to 0.
class CGameInventoryFadeOutItemTask : public CGameInventoryFadeItemTask
{
  public:
    CGameInventoryFadeOutItemTask() : CGameInventoryFadeItemTask(1.0f, 0.0f)
    {
    }
    static const Name& TypeName();
    const Name& GetType() const override;
};
