#pragma once

#include "scene/BonePose.h"

class CBoneAnimationData;

// A source of a pose for the bones of an animation: the channel's output pose over the animation data it is bound
// to. Channels are owned by their channel set; the data is not owned.
class CBoneAnimChannel
{
  public:
    CBoneAnimChannel() = default;
    virtual ~CBoneAnimChannel();
    CBoneAnimChannel(const CBoneAnimChannel&) = delete;
    CBoneAnimChannel& operator=(const CBoneAnimChannel&) = delete;

    virtual bool IsFinished() const
    {
        return false;
    }
    /// Advances the channel by `dt` seconds.
    virtual void Update(float dt)
    {
        (void)dt;
    }

    /// Binds the channel to other data (null: none) and lets it react.
    void SetData(CBoneAnimationData* data)
    {
        m_data = data;
        OnDataChanged();
    }
    CBoneAnimationData* GetData() const
    {
        return m_data;
    }
    const BonePose& GetPose() const
    {
        return m_pose;
    }
    bool IsActive() const
    {
        return m_active;
    }
    void SetActive(bool active)
    {
        m_active = active;
    }

  protected:
    virtual void OnDataChanged()
    {
    }

    CBoneAnimationData* m_data = nullptr; // not owned
    BonePose m_pose;
    bool m_active = true;
};
