/*
 * Keeps the set's data, sequence and playing state in step with its single sequence channel. It
 * pushes the channel's pose to the data whenever the channel's step count changes.
 */
#include "scene/CBoneAnimChannelSet.h"

#include "scene/CBoneAnimationData.h"

void CBoneAnimChannelSet::SetData(CBoneAnimationData* data)
{
    if (data == m_data)
        return;
    m_data = data;
    // The channel's SetData drops its sequence, so it is called only when the channel's data
    // really differs.
    if (m_main.GetData() != data)
        m_main.SetData(data);
}

void CBoneAnimChannelSet::ForgetData()
{
    m_main.SetData(nullptr);
    m_main.SetActive(false);
    m_data = nullptr;
    m_sequence = nullptr;
    m_playing = false;
}

void CBoneAnimChannelSet::Play(CBoneAnimSequence* sequence)
{
    if (!m_data || sequence == m_sequence)
        return;
    m_sequence = sequence;
    if (!sequence)
    {
        if (m_main.GetSequence())
            m_main.SetSequence(nullptr);
        m_main.SetActive(false);
        m_playing = false;
        return;
    }
    m_main.SetActive(true);
    if (m_main.GetSequence() != sequence)
        m_main.SetSequence(sequence);
    m_playing = true;
    // The step count is recorded here so that Update applies a pose only after the channel steps
    // again. The first key frame's pose is applied at once below.
    m_seenSteps = m_main.GetStepCount();
    m_data->ApplyPose(m_main.GetPose());
}

void CBoneAnimChannelSet::Update(float dt)
{
    if (!m_data || !m_playing)
        return;
    if (m_main.IsActive() && m_main.GetData())
        m_main.Update(dt);
    // An unchanged count means no frame was stepped, so the bones keep their current pose.
    if (m_main.GetStepCount() == m_seenSteps)
        return;
    m_seenSteps = m_main.GetStepCount();
    m_data->ApplyPose(m_main.GetPose());
}
