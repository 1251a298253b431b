#pragma once

#include "text/hgexText.h"

class xguiTextWidget;

// The text a widget shows. It tells its owning text widget whenever its measures change, so that a widget with
// auto height follows the text's height. Main thread only.
class xguiText : public hgexText
{
  public:
    /// `owner` is not owned; null for a text no widget sizes itself by.
    explicit xguiText(xguiTextWidget* owner = nullptr) : m_owner(owner)
    {
    }
    xguiText(const xguiText&) = delete;
    xguiText& operator=(const xguiText&) = delete;

    xguiTextWidget* GetOwner() const
    {
        return m_owner;
    }
    void SetOwner(xguiTextWidget* owner)
    {
        m_owner = owner;
    }

  protected:
    /// Takes the measures, then lets the owner fit its height.
    void UpdateMetrics() override;

  private:
    xguiTextWidget* m_owner; // not owned: the widget holds this text
};
