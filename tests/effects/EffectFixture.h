#pragma once

// Test effects that finish when told and write what happens to them to a log, a recording effect-manager listener,
// a hub host standing in for the game flow's, and a fixture that takes the managers down after every test.
#include "core/CUpdateManager.h"
#include "effects/CEffectManager.h"
#include "effects/CGraphicsEffect.h"
#include "scene/CEffectManagerListener.h"
#include "scene/CGameManagerListenerHub.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace EffectTest
{

using Log = std::vector<std::string>;

// Finishes after `finishAfter` updates (never for -1); logs "update NAME" and "delete NAME"; runs `onUpdate` from
// its update. Renderable when asked, then it draws nothing but counts its renders.
class ScriptedEffect : public CGraphicsEffect
{
  public:
    ScriptedEffect(const char* name, Log& log, int finishAfter = -1, bool renderable = false)
        : m_log(log), m_finishAfter(finishAfter), m_renderable(renderable)
    {
        SetName(Name(name));
    }
    ~ScriptedEffect() override
    {
        m_log.push_back("delete " + GetName().str());
    }
    bool IsFinished() const override
    {
        return m_finishAfter >= 0 && updates >= m_finishAfter;
    }
    bool IsRenderable() const override
    {
        return m_renderable;
    }
    void Update(float) override
    {
        ++updates;
        m_log.push_back("update " + GetName().str());
        if (onUpdate)
            onUpdate();
    }
    void Render() override
    {
        ++renders;
    }
    void FinishAfter(int updateCount)
    {
        m_finishAfter = updateCount;
    }

    int updates = 0;
    int renders = 0;
    std::function<void()> onUpdate;

  private:
    Log& m_log;
    int m_finishAfter;
    bool m_renderable;
};

// Writes "added NAME", "finished NAME" and "removed NAME" for the effects it hears of.
class EffectRecorder : public CEffectManagerListener
{
  public:
    explicit EffectRecorder(Log& log) : m_log(log)
    {
    }
    void OnEffectAdded(CEffect* effect) override
    {
        m_log.push_back("added " + effect->GetName().str());
        if (onAdded)
            onAdded(effect);
    }
    void OnEffectRemoved(CEffect* effect) override
    {
        m_log.push_back("removed " + effect->GetName().str());
    }
    void OnEffectFinished(CEffect* effect) override
    {
        m_log.push_back("finished " + effect->GetName().str());
    }

    std::function<void(CEffect*)> onAdded;

  private:
    Log& m_log;
};

// The effect half of the game flow's listener hub host: effect listeners join the effect manager; location
// listeners are refused (no location manager here).
class EffectHubHost : public CGameManagerListenerHub::Host
{
  public:
    bool AddLocationListener(CLocationManagerListener*) override
    {
        return false;
    }
    bool RemoveLocationListener(CLocationManagerListener*) override
    {
        return false;
    }
    bool AddEffectListener(CEffectManagerListener* listener) override
    {
        return CEffectManager::Instance()->AddListener(listener);
    }
    bool RemoveEffectListener(CEffectManagerListener* listener) override
    {
        CEffectManager* manager = CEffectManager::InstancePointer();
        return manager && manager->RemoveListener(listener);
    }
};

inline CEffectManager& Manager()
{
    return *CEffectManager::Instance();
}

/// One game tick of the effect manager.
inline void Tick(int count = 1)
{
    for (int i = 0; i < count; ++i)
        Manager().Update(1.0f / 30.0f);
}

/// How many log lines equal `line`.
inline int Count(const Log& log, const std::string& line)
{
    int count = 0;
    for (const std::string& entry : log)
        count += entry == line ? 1 : 0;
    return count;
}

// Takes the effect manager and the update manager down after the test, while the recorder (which tests add as a
// listener when they want it) still exists.
class ManagerFixture : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        CEffectManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
    }

    Log log;
    EffectRecorder recorder{log};
};

} // namespace EffectTest
