#pragma once

namespace tween
{

class TweenerParam;

// Told by a tweener when one of its tweens starts (first step, even while it waits for its delay), on every
// step, and when it completes; each operation does nothing unless overridden. The tweener does not own its listeners;
// one that goes away before its tweener removes itself (Tweener::RemoveListener).
class TweenerListener
{
  public:
    virtual ~TweenerListener() = default;
    virtual void OnTweenStart(const TweenerParam& /*tween*/)
    {
    }
    virtual void OnTweenStep(const TweenerParam& /*tween*/)
    {
    }
    virtual void OnTweenComplete(const TweenerParam& /*tween*/)
    {
    }
};

} // namespace tween
