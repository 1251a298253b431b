#pragma once

#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/interface/CSafetyTask.h"
#include "scene/Tweener.h"
#include "scene/TweenerListener.h"

#include <cstdint>
#include <memory>

struct CutsceneDialogParts;
class xguiImageWidget;
class xguiTextWidget;

// The steps of a running cutscene dialogue, queued by the dialogue panel: the entrance, waits for a click, the
// text's fade, the change of characters between cues, and the exit. They work on the panel's parts, which outlive
// them (the panel stops its queue before it goes).

/// A task that runs one tweener and has finished when a tween of it has completed.
class CutsceneDialogTweenTask : public CSafetyTask, public tween::TweenerListener
{
  public:
    CutsceneDialogTweenTask();
    ~CutsceneDialogTweenTask() override;

    /// Steps the tweener, then Apply.
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_done;
    }
    void OnTweenComplete(const tween::TweenerParam& tween) override;

  protected:
    /// Shows the tweened values.
    virtual void Apply() = 0;
    void AddTween(tween::TweenerParam& tween)
    {
        m_tweener.AddTween(tween);
    }

  private:
    tween::Tweener m_tweener;
    bool m_done = false;
};

class CutsceneDialogStartingTask : public CutsceneDialogTweenTask
{
  public:
    /// Hides both characters off the left edge and makes the window and the text transparent.
    CutsceneDialogStartingTask(CutsceneDialogParts& parts, const CutsceneDialogInfo& dialog);
    const StringEdict<0>& GetType() const override;

  protected:
    void OnStart() override;
    void OnComplete() override;
    void Apply() override;

  private:
    CutsceneDialogParts& m_parts;
    CutsceneDialogInfo m_dialog;
    float m_leftX = 0.0f, m_rightX = 0.0f, m_alpha = 0.0f;
    float m_leftTarget = 0.0f, m_rightTarget = 0.0f, m_leftY = 0.0f, m_rightY = 0.0f;
};

class WaitForClickTask : public CSafetyTask
{
  public:
    /// Clears the flag: only a click made from now on ends the wait.
    explicit WaitForClickTask(bool& clicked);
    const StringEdict<0>& GetType() const override;
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_clicked;
    }

  protected:
    /// Takes the click and plays the click sound.
    void OnComplete() override;

  private:
    bool& m_clicked;
};

class FadeoutTextTask : public CutsceneDialogTweenTask
{
  public:
    explicit FadeoutTextTask(xguiTextWidget* text);
    const StringEdict<0>& GetType() const override;

  protected:
    void OnStart() override;
    void OnComplete() override;
    void Apply() override;

  private:
    xguiTextWidget* m_text;
    float m_alpha = 1.0f;
};

class SwitchCharactersTask : public CutsceneDialogTweenTask
{
  public:
    SwitchCharactersTask(CutsceneDialogParts& parts, const CutsceneDialogCue& cue, const CutsceneDialogCue& previous);
    /// Also removes overlays still shown.
    ~SwitchCharactersTask() override;
    const StringEdict<0>& GetType() const override;

    /// The overlays shown now (0 to 2).
    int32_t GetOverlayCount() const;

  protected:
    void OnStart() override;
    void OnComplete() override;
    void Apply() override;

  private:
    struct Overlay
    {
        int32_t widgetId = 0; // the widget, found again by id: the panel's tree may have deleted it
        std::unique_ptr<hgeSprite> sprite;
    };
    void ShowOverlay(Overlay& overlay, const std::string& previous, bool left);
    void RemoveOverlays();

    CutsceneDialogParts& m_parts;
    CutsceneDialogCue m_cue;
    CutsceneDialogCue m_previous;
    Overlay m_overlays[2];
    float m_textAlpha = 0.0f, m_overlayAlpha = 1.0f;
};

class CutsceneDialogFinishingTask : public CutsceneDialogTweenTask
{
  public:
    explicit CutsceneDialogFinishingTask(CutsceneDialogParts& parts);
    const StringEdict<0>& GetType() const override;

  protected:
    void OnStart() override;
    /// Leaves everything hidden and posts the dialogue's end (39:0).
    void OnComplete() override;
    void Apply() override;

  private:
    CutsceneDialogParts& m_parts;
    float m_leftX = 0.0f, m_rightX = 0.0f, m_alpha = 1.0f;
    float m_leftTarget = 0.0f, m_rightTarget = 0.0f;
};
