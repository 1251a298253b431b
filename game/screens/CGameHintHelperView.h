#pragma once

#include "core/CSystemEventPredicate.h"
#include "game/hints/CHintView.h"
#include "resources/Lent.h"
#include "resources/LocalizedString.h"

class hgeSprite;
class xguiPanel;
class xguiTextWidget;
class xguiWidget;

// "hint/helper/text": a black strip across the top of the screen with one line of text, faded in over the hint's
// appear stage and out over its disappear stage. A click on the strip hides the hint. Each view builds its own
// strip; a missing strip sprite or font is logged on "hint.helper.text" and the view works without it. Main thread
// only.
class CGameHintHelperView : public CHintBaseView
{
  public:
    CGameHintHelperView();
    ~CGameHintHelperView() override;

    /// The base's keys, then "font" (a font resource) and the text ("text" and "string-table").
    void SetParams(const CParams& params) override;

    /// Attaches the strip; true when it is attached afterwards.
    bool ShowWidget();
    void HideWidget();
    /// The strip's and the text's alpha.
    void SetAlpha(float alpha);

    bool IsHidden() const
    {
        return m_hidden;
    }
    xguiPanel* GetPanel() const
    {
        return m_panel;
    }
    xguiTextWidget* GetLabel() const
    {
        return m_label;
    }
    /// The alpha last set.
    float GetAlpha() const
    {
        return m_alpha;
    }

    /// A click on the strip hides the hint; other events go to the base's handler table.
    void OnSystemEvent(SystemEvent& event) override;

  protected:
    void OnHintStarted() override;
    void OnHintFinished() override;
    void OnAppearUpdate(float progress) override;
    void OnDisappearUpdate(float progress) override;

  private:
    /// The hint was asked to hide before it started.
    bool IsHideRequested() const;

    bool m_hidden = true;
    xguiPanel* m_panel = nullptr;        // owned while not attached; the widget manager's tree holds it while attached
    xguiTextWidget* m_label = nullptr;   // a child of the panel
    Resources::Lent<hgeSprite> m_sprite; // the resource's, shared with every strip
    SystemEventPredicatePtr m_clickPredicate;
    LocalizedString m_text;
    float m_alpha = 1.0f;
};
