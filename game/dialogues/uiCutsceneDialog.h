#pragma once

#include "core/CSystemEventHandler.h"
#include "core/LivenessFlag.h"
#include "game/dialogues/CutsceneDialogParts.h"
#include "game/interface/uiInterface.h"
#include "scene/CLocationManagerListener.h"

struct DummyEvent;
struct xguiMessageHeader;
struct MouseButtonInputEvent;
class CQueueTaskManager;
class xguiPanel;

// The panel "cutscene-dialog": plays the dialogue a script asked for (CutsceneDialogSharedData) as a queue of
// tasks on the game task manager: the entrance, then per further cue a click, the text's fade and the change of
// characters, then a last click and the exit. When the exit has ended (39:0) the panel detaches itself and calls
// the script back; a location left mid-dialogue ends it without the callback. Its root covers the screen and
// takes every click while the dialogue shows. Made by uiManager. Main thread only.
class uiCutsceneDialog : public uiInterface,
                         public CGenericSystemEventListenerHandler<uiCutsceneDialog>,
                         public CLocationManagerListener
{
  public:
    uiCutsceneDialog();
    /// Stops a dialogue still running (its tasks work on this panel's widgets).
    ~uiCutsceneDialog() override;

    xguiWidget* GetTransformWidget() override;

    void OnLocationDeactivating(const Name& location) override;

    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* event);
    bool OnFinished(DummyEvent* header, DummyEvent* payload);

    CutsceneDialogParts& GetParts()
    {
        return m_parts;
    }
    /// The running dialogue's queue, or null (also once the game task manager finished and deleted it).
    CQueueTaskManager* GetQueue() const;
    bool IsClicked() const
    {
        return m_clicked;
    }

  protected:
    /// Builds the dialogue's queue, then the base.
    void Activate() override;
    /// Lets the queue run on (it is no longer the running dialogue's), then the base.
    void Deactivate() override;
    void OnAttach() override;
    void OnDetach() override;

  private:
    /// The queue of the requested dialogue; without one (nothing requested, or the task manager refused it) the
    /// panel asks to be detached and the request ends without its callback.
    void BuildQueue();
    /// Characters off screen, window and text transparent.
    void ResetView();
    void StopQueue();

    xguiPanel* m_root; // adopted as the root: see uiInterface
    CutsceneDialogParts m_parts;
    CQueueTaskManager* m_running = nullptr; // the last queue started, kept past Deactivate to stop it on destruction
    LivenessFlagPtr m_runningAlive;         // the queue is run, and deleted, by the game task manager
    bool m_playing = false;                 // from the queue's start to the panel's deactivation
    bool m_clicked = false;
};
