/*
 * Passes playback control on to the animation the render aspect currently draws, and answers fixed
 * defaults when none is drawn. Autoplay acts in two places: OnAcquired starts each newly acquired
 * animation, and SetAutoPlay starts the current one when the flag turns on.
 */
#include "components/CRenderAnimationComponent.h"

#include "components/ComponentTypeId.h"

const ComponentTypeId& CRenderAnimationComponent::StaticType()
{
    return ComponentTypes::GraphicsAnimation();
}

bool CRenderAnimationComponent::SetParams(const ParamMap& params)
{
    // Read before the render parameters, so that an animation acquired while those are read
    // already sees the flag.
    static const Name kAutoPlay("autoplay");
    bool autoPlay = false;
    if (GetTypedParam(params, kAutoPlay, autoPlay))
        SetAutoPlay(autoPlay);
    return ReadRenderAspectParams(params);
}

void CRenderAnimationComponent::Update(float dt)
{
    if (hgeAnimation* animation = GetDrawnObject())
        animation->Update(dt);
}

void CRenderAnimationComponent::OnAcquired(hgeAnimation& animation)
{
    // An animation that already plays, for example one shared with another component, is not
    // restarted.
    if (m_autoPlay && !animation.IsPlaying())
        animation.Play();
}

void CRenderAnimationComponent::Play()
{
    if (hgeAnimation* animation = GetDrawnObject())
        animation->Play();
}

void CRenderAnimationComponent::Stop()
{
    if (hgeAnimation* animation = GetDrawnObject())
        animation->Stop();
}

void CRenderAnimationComponent::Resume()
{
    if (hgeAnimation* animation = GetDrawnObject())
        animation->Resume();
}

bool CRenderAnimationComponent::IsPlaying() const
{
    const hgeAnimation* animation = GetDrawnObject();
    return animation && animation->IsPlaying();
}

int32_t CRenderAnimationComponent::GetFrameCount() const
{
    const hgeAnimation* animation = GetDrawnObject();
    return animation ? animation->GetFrames() : 0;
}

int32_t CRenderAnimationComponent::GetFrame() const
{
    const hgeAnimation* animation = GetDrawnObject();
    // Answers -1 rather than 0, so that a missing animation can be told apart from frame 0.
    return animation ? animation->GetFrame() : -1;
}

void CRenderAnimationComponent::SetFrame(int32_t frame)
{
    if (hgeAnimation* animation = GetDrawnObject())
        animation->SetFrame(frame);
}

float CRenderAnimationComponent::GetSpeed() const
{
    const hgeAnimation* animation = GetDrawnObject();
    return animation ? animation->GetSpeed() : 0.0f;
}

void CRenderAnimationComponent::SetSpeed(float fps)
{
    hgeAnimation* animation = GetDrawnObject();
    if (!animation)
        return;
    // For example, 0 becomes 0.001 and 5000 becomes 1000.
    if (fps < kMinSpeed)
        fps = kMinSpeed;
    else if (fps > kMaxSpeed)
        fps = kMaxSpeed;
    animation->SetSpeed(fps);
}

void CRenderAnimationComponent::SetAutoPlay(bool autoPlay)
{
    // Turning the flag off leaves a playing animation playing.
    if (autoPlay == m_autoPlay)
        return;
    m_autoPlay = autoPlay;
    hgeAnimation* animation = GetDrawnObject();
    if (m_autoPlay && animation && !animation->IsPlaying())
        animation->Play();
}
