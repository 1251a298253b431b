#pragma once

#include "core/CSystemEventHandler.h"
#include "core/StringEdict.h"
#include "game/interface/uiInterface.h"
#include "scene/Tweener.h"
#include "scene/TweenerListener.h"
#include "tasks/CGameTask.h"
#include "tasks/CSafetyParallelTaskManager.h"

#include <cstdint>
#include <memory>

struct DummyEvent;
class hgeSprite;
class xguiImageWidget;
class xguiPanel;

/// The pictures started in the current wave and those whose flight has ended. Shared with the pictures' tasks, so
/// that a task outliving the panel counts into nothing that is gone.
struct SmartphoneTaskWave
{
    int32_t started = 0;
    int32_t finished = 0;
};

class CSmartphoneWaitTask : public CGameTask
{
  public:
    explicit CSmartphoneWaitTask(float seconds) : m_duration(seconds)
    {
    }
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;

  private:
    float m_duration;
    float m_elapsed = 0.0f;
};

// Slides a picture (found by its widget id: the panel's tree may have deleted it) to a target x in 0.5 s.
class MoveImageHorizontallyTask : public CGameTask, public tween::TweenerListener
{
  public:
    MoveImageHorizontallyTask(int32_t picture, float targetX, float y);
    ~MoveImageHorizontallyTask() override;
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_done;
    }
    void OnTweenComplete(const tween::TweenerParam& tween) override;

  private:
    int32_t m_picture;
    float m_targetX, m_y;
    float m_x = 0.0f;
    tween::Tweener m_tweener;
    bool m_done = false;
};

// Drops a picture towards the phone button: it falls to the target, tilts to -21 degrees, shrinks to 0.3 and fades
// to 0.1 in 0.5 s, and is hidden at the end. It owns the picture from its construction (deleted with the task).
class MoveImageToSmartphoneSpaceTask : public CGameTask, public tween::TweenerListener
{
  public:
    MoveImageToSmartphoneSpaceTask(xguiImageWidget* picture, float targetX, float targetY);
    ~MoveImageToSmartphoneSpaceTask() override;
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_done;
    }
    void OnExit() override;
    void OnTweenComplete(const tween::TweenerParam& tween) override;

  private:
    int32_t m_picture;
    float m_targetX, m_targetY;
    float m_y = 0.0f, m_angle = 0.0f, m_alpha = 1.0f, m_scale = 1.0f;
    tween::Tweener m_tweener;
    bool m_done = false;
};

// Counts a picture of the wave as ended; the last one of the wave starts a new wave.
class CheckOffsetIndexTask : public CGameTask
{
  public:
    explicit CheckOffsetIndexTask(std::shared_ptr<SmartphoneTaskWave> wave) : m_wave(std::move(wave))
    {
    }
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return true;
    }
    void OnExit() override;

  private:
    std::shared_ptr<SmartphoneTaskWave> m_wave;
    bool m_entered = false;
};

// The panel "smartphone-task-images": each task handed to the player while it is attached flies in as a picture
// from the left edge, waits, then drops towards the phone button. Up to four pictures make a wave, staggered by
// half a second and by height from the bottom row up; more in one wave are dropped. Made by uiManager. Main
// thread only.
class uiSmartphoneTasksImages : public uiInterface,
                                public CGenericSystemEventListenerHandler<uiSmartphoneTasksImages>,
                                public CSafetyParallelTaskManagerOwner
{
  public:
    static constexpr int32_t kWaveSize = 4;

    /// Hands its task manager to the game task manager, where it runs for as long as the panel.
    uiSmartphoneTasksImages();
    /// Stops the task manager (the pictures in flight go with it).
    ~uiSmartphoneTasksImages() override;

    xguiWidget* GetTransformWidget() override;
    void OnTaskManagerDestroyed(CSafetyParallelTaskManager* manager) override;

    bool OnTaskAdded(DummyEvent* header, Name* task);
    /// A picture of the sprite resource, a child of the root; null for an empty name or a missing sprite.
    xguiImageWidget* CreateTaskImage(const std::string& sprite);

    const SmartphoneTaskWave& GetWave() const
    {
        return *m_wave;
    }
    CSafetyParallelTaskManager* GetTaskManager() const
    {
        return m_tasks;
    }

  protected:
    /// Drops the pictures in flight and starts a new wave.
    void OnDetach() override;

  private:
    xguiPanel* m_root; // adopted as the root: see uiInterface
    std::shared_ptr<SmartphoneTaskWave> m_wave;
    CSafetyParallelTaskManager* m_tasks; // run by the game task manager; null once it is gone
};
