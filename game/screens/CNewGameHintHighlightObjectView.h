#pragma once

#include "core/StringEdict.h"
#include "game/hints/CHintView.h"
#include "scene/CEffectManagerListener.h"

class CNewHighlightObjectHintEffect;
namespace HighlightObjectHint
{
class Context;
}

// "hint/hintbar/highlight": what the player sees of a highlight hint, three particle effects (clouds, stars and a
// flash) emitted over the target's hit body at depths around the target's own, run through the effect manager.
// The view ends the hint: when its effects are gone, or none could be shown, it hides the hint. It leaves the
// effect manager's listeners when the hint finishes and, at the latest, when it is destroyed. Main thread only.
class CNewGameHintHighlightObjectView : public CHintBaseView, public CEffectManagerListener
{
  public:
    CNewGameHintHighlightObjectView();
    ~CNewGameHintHighlightObjectView() override;

    /// The base's keys, then "clouds", "stars" and "flash" (resources), "zoffset" (clamped to [0.000001, 1]),
    /// "zmin" and "zmax" (each clamped to [-1, 1]); values of other kinds are ignored.
    void SetParams(const CParams& params) override;

    void OnEffectAdded(CEffect* effect) override;
    void OnEffectRemoved(CEffect* effect) override;
    void OnEffectFinished(CEffect* effect) override;

    CNewHighlightObjectHintEffect* GetClouds() const
    {
        return clouds;
    }
    CNewHighlightObjectHintEffect* GetStars() const
    {
        return stars;
    }
    CNewHighlightObjectHintEffect* GetFlash() const
    {
        return flash;
    }
    float GetZOffset() const
    {
        return zoffset;
    }
    float GetZMin() const
    {
        return zmin;
    }
    float GetZMax() const
    {
        return zmax;
    }

  protected:
    void OnHintStarted() override;
    void OnHintFinished() override;
    void OnAppearBegin() override;
    void OnDisappearBegin() override;

  private:
    void CreateEffects(const HighlightObjectHint::Context& context);
    void ReleaseEffects();
    void HideHint();

    CNewHighlightObjectHintEffect* clouds = nullptr; // owned until the effect manager accepts it
    CNewHighlightObjectHintEffect* stars = nullptr;
    CNewHighlightObjectHintEffect* flash = nullptr;
    bool cloudsAdded = false;
    bool starsAdded = false;
    bool flashAdded = false;
    ResourceName cloudsResource;
    ResourceName starsResource;
    ResourceName flashResource;
    float zoffset = 0.1f;
    float zmin = -1.0f;
    float zmax = 1.0f;
};
