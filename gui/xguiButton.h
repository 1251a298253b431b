#pragma once

#include "gui/xguiWidget.h"
#include "resources/Lent.h"

#include <cstdint>
#include <map>

class hgeAnimation;

// A widget that shows one frame of an animation per visual state: 0 normal, 1 hovered, 2 pressed, 3 pressed and
// hovered, 4 disabled. Which frame each state shows is set with SetStateFrame; a state without a frame (or with a
// frame outside the animation) draws nothing. The animation's hot spot lands on the widget's centre. The pressed
// flag is set by whoever drives the button (xguiButtonWidget does it from GUI messages). Main thread only.
class xguiButton : public xguiWidget
{
  public:
    enum VisualState : int32_t
    {
        StateNormal = 0,
        StateHovered = 1,
        StatePressed = 2,
        StatePressedHovered = 3,
        StateDisabled = 4
    };

    xguiButton();
    ~xguiButton() override;

    /// The animation whose frames show the states (not owned, usually a resource's; null draws nothing, and so does
    /// one released since). Nothing when unchanged; otherwise the state and its frame are set anew.
    void SetSprite(hgeAnimation* animation);
    hgeAnimation* GetSprite() const
    {
        return m_animation.Get();
    }
    /// Stores the frame of `state`; when that is the current state, it is set anew.
    void SetStateFrame(int32_t state, int32_t frame);
    /// Nothing when unchanged; otherwise stores the flag and sets the state it implies when that differs.
    void SetPressed(bool pressed);
    bool IsPressed() const
    {
        return m_pressed;
    }
    /// Sets the state the flags imply when it differs from the current one, or always when `force`.
    void RefreshState(bool force);

    /// The state the flags imply: 4 disabled, else 3 pressed and hovered, 2 pressed, 1 hovered, 0.
    int32_t ComputeState() const;
    int32_t GetVisualState() const
    {
        return m_visualState;
    }
    /// The frame of the current state, -1 when it has none.
    int32_t GetCurrentFrame() const
    {
        return m_currentFrame;
    }

  protected:
    /// Brings the state up to date (hover and enabled flags may have changed) and draws its frame.
    void OnRender() override;
    /// After every setting of the visual state and its frame.
    virtual void OnStateChanged();

  private:
    void SetState(int32_t state);

    bool m_pressed = false;
    Resources::Lent<hgeAnimation> m_animation;
    int32_t m_visualState = StateNormal;
    int32_t m_currentFrame = 0;
    std::map<int32_t, int32_t> m_stateFrames;
};
