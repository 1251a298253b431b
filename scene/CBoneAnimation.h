#pragma once

#include "core/CTransformObject.h"
#include "core/StringEdict.h"
#include "scene/CBoneAnimChannelSet.h"
#include "scene/CBoneAnimViewModel.h"

#include <memory>

class CBoneAnimationData;

// A skeletal animation: its loaded data, the channel set that plays its sequences and the view model that draws
// it. The view model's node hangs below the animation's node. Main thread only.
class CBoneAnimation : public CTransformObject
{
  public:
    CBoneAnimation();
    ~CBoneAnimation() override;

    /// Takes the data over (null: none), destroying the data held before; playback stops and a new
    /// PlaySequence is needed. Nothing when it is the data already held.
    void SetData(std::unique_ptr<CBoneAnimationData> data);
    CBoneAnimationData* GetData() const
    {
        return m_data.get();
    }
    /// The sprite resource of that name textures the strip (none when there is no such sprite).
    void SetSprite(ResourceName name);
    /// Plays the sequence of that name from its start. A name that no sequence has, a sequence without key
    /// frames, or no data stops playback.
    void PlaySequence(Name name);

    CBoneAnimChannelSet& GetChannelSet()
    {
        return m_channels;
    }
    CBoneAnimViewModel& GetViewModel()
    {
        return m_view;
    }

  private:
    void ReshapeStrip();

    std::unique_ptr<CBoneAnimationData> m_data;
    CBoneAnimViewModel m_view;
    CBoneAnimChannelSet m_channels;
};
