#include "scene/CBoneAnimation.h"

#include "render/SpriteResource.h"
#include "scene/CBoneAnimSequence.h"
#include "scene/CBoneAnimationData.h"

CBoneAnimation::CBoneAnimation()
{
    m_view.SetTransformParent(GetTransformNode());
}

CBoneAnimation::~CBoneAnimation()
{
    m_channels.ForgetData();
    m_view.SetData(nullptr);
}

void CBoneAnimation::SetData(std::unique_ptr<CBoneAnimationData> data)
{
    if (data && data.get() == m_data.get())
    {
        (void)data.release(); // the same object handed over twice: it stays held once
        return;
    }
    if (m_data)
    {
        m_view.SetData(nullptr);
        ReshapeStrip();
        m_channels.ForgetData();
        m_data.reset();
    }
    m_data = std::move(data);
    if (!m_data)
        return;
    m_view.SetData(m_data.get());
    ReshapeStrip();
    m_channels.SetData(m_data.get());
}

void CBoneAnimation::ReshapeStrip()
{
    // Placed at once: a rebuilt strip lies at (0, 0) until placed, and a stopped animation moves its pose no more.
    m_view.RebuildStrip();
    m_view.UpdateStrip();
    m_view.SetSeenPoseRevision(m_data ? m_data->GetPoseRevision() : 0);
}

void CBoneAnimation::SetSprite(ResourceName name)
{
    hgeSprite* sprite = name.Empty() ? nullptr : Resources::GetSprite(name);
    if (sprite == m_view.GetSprite())
        return;
    m_view.SetSprite(sprite);
    ReshapeStrip();
}

void CBoneAnimation::PlaySequence(Name name)
{
    CBoneAnimSequence* sequence = m_data ? m_data->FindSequence(name) : nullptr;
    // A sequence without key frames has nothing to show (and no frame to seek to): it stops playback.
    if (sequence && !sequence->HasFrames())
        sequence = nullptr;
    m_channels.Play(sequence);
}
