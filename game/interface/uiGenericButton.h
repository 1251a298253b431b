#pragma once

#include "gui/xguiButtonWidget.h"

#include <cstdint>
#include <string>

class xguiTextWidget;

// The button look the game's dialogs share: the animation "ui-button-generic-1" (frame 1 when hovered, 0
// otherwise) at 150 x 40 with a 135 x 35 hit area, and a centred caption in "font-ui-dialog" whose colour follows
// the button's state. Callers set the caption's text and place and parent the button. Main thread only.
class uiGenericButton : public xguiButtonWidget
{
  public:
    uiGenericButton();
    ~uiGenericButton() override;

    /// Owned by the button (its child).
    xguiTextWidget* GetCaption() const
    {
        return m_caption;
    }
    /// Sets the caption's text (UTF-8).
    void SetCaptionText(const std::string& text);

  protected:
    /// The caption's colour for the new state.
    void OnStateChanged() override;

  private:
    void UpdateCaptionColor();

    xguiTextWidget* m_caption = nullptr; // a child: owned by the widget tree below the button
};
