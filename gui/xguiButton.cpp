/*
 * Keeps a button's visual state in step with its pressed, hovered and enabled flags. ComputeState
 * derives the state, RefreshState applies it when it differs or when forced, and SetState looks up
 * the state's frame and then calls OnStateChanged. Rendering draws that frame of the lent
 * animation.
 */
#include "gui/xguiButton.h"

#include "gui/WidgetDrawing.h"
#include "render/hgeAnimation.h"

xguiButton::xguiButton() = default;

xguiButton::~xguiButton() = default;

void xguiButton::SetSprite(hgeAnimation* animation)
{
    // A new animation forces a refresh, so the frame is looked up again.
    if (animation == m_animation.Get())
        return;
    m_animation = animation;
    RefreshState(true);
}

void xguiButton::SetStateFrame(int32_t state, int32_t frame)
{
    // This overwrites any earlier frame stored for the state.
    m_stateFrames[state] = frame;
    if (state == m_visualState)
        RefreshState(true);
}

void xguiButton::SetPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    RefreshState(false);
}

void xguiButton::RefreshState(bool force)
{
    const int32_t state = ComputeState();
    if (force || state != m_visualState)
        SetState(state);
}

int32_t xguiButton::ComputeState() const
{
    // Disabled wins over everything, so a button that is pressed, hovered and disabled shows state
    // 4.
    if (!IsEnabled())
        return StateDisabled;
    if (m_pressed)
        return IsHovered() ? StatePressedHovered : StatePressed;
    return IsHovered() ? StateHovered : StateNormal;
}

void xguiButton::SetState(int32_t state)
{
    m_visualState = state;
    auto it = m_stateFrames.find(state);
    // A state with no stored frame gets -1, which OnRender treats as nothing to draw.
    m_currentFrame = it == m_stateFrames.end() ? -1 : it->second;
    OnStateChanged();
}

void xguiButton::OnStateChanged()
{
}

void xguiButton::OnRender()
{
    hgeAnimation* animation = m_animation.Get();
    if (!animation)
        return;
    // The hovered and enabled flags change without telling the button.
    RefreshState(false);
    // A frame beyond the animation's frame count is skipped rather than set.
    if (m_currentFrame < 0 || m_currentFrame >= animation->GetFrames())
        return;
    animation->SetFrame(m_currentFrame);
    // Offsets of half the width and height put the hot spot at the widget's centre.
    WidgetDrawing::DrawAtObject(*animation, *this, GetWidth() * 0.5f, GetHeight() * 0.5f);
}
