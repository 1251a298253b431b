#pragma once

#include "core/CSystemEventHandler.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintSpawner.h"
#include "game/screens/HighlightObjectHint.h"
#include "scene/CLocationManagerListener.h"

// "hint/highlight": shows the player where something is. The prototype's "target" names a hidden object of the
// current search, a scene object or a component; the hint finds it when made, watches it from its start and hides
// itself when the target goes. Leaving the location terminates it. The target's name is the hint's alias, so hide
// and terminate requests by that name find it. Main thread only.
class CGameHintHighlightObject : public CHint,
                                 public CLocationManagerListener,
                                 public HighlightObjectHint::ContextListener
{
  public:
    CGameHintHighlightObject();
    ~CGameHintHighlightObject() override;

    void Start() override;
    void Hide() override;
    void Terminate() override;
    /// The base's keys, then the target: a missing or unreadable "target" (or one that is no map) keeps none.
    void SetParams(const CParams& params) override;

    /// Listens to `target` (may be null) instead of the current one; the alias becomes its name.
    void SetTarget(const HighlightObjectHint::ContextPtr& target);
    const HighlightObjectHint::ContextPtr& GetTarget() const
    {
        return m_target;
    }

    void OnLocationLeaving(const Name& location) override;
    void OnTargetLost() override;

  private:
    void StopWatching();

    HighlightObjectHint::ContextPtr m_target;
};

// "hint/spawner/highlight": the default spawner's judgement, and the prototype's target must be there to be shown.
class CGameHintHighlightObjectSpawner : public CHintDefaultSpawner,
                                        public CGenericSystemEventListenerHandler<CGameHintHighlightObjectSpawner>
{
  public:
    explicit CGameHintHighlightObjectSpawner(Name name);
    ~CGameHintHighlightObjectSpawner() override;

    bool Accept(Name prototype) override;
    bool IsAvailable(Name prototype) override;

  private:
    static bool CheckDescriptor(Name prototype);
};
