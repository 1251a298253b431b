/*
 * Keeps a particle effect running for a fixed number of seconds. Entry starts the effect when it
 * is a particle graphics effect. Update counts the time and sets the finished flag. Exit stops the
 * effect and then runs the base exit.
 */
#include "game/hiddenobjects/uiHiddenObjectParticlesEffectTask.h"

#include "effects/CParticleGraphicsEffect.h"

const StringEdict<0>& uiHiddenObjectParticlesEffectTask::TypeName()
{
    static const StringEdict<0> s_name("uiHiddenObjectParticlesEffectTask");
    return s_name;
}

uiHiddenObjectParticlesEffectTask::uiHiddenObjectParticlesEffectTask(CEffect* effect, float duration)
    : CEffectGameTask(effect), m_duration(duration)
{
}

const StringEdict<0>& uiHiddenObjectParticlesEffectTask::GetType() const
{
    return TypeName();
}

void uiHiddenObjectParticlesEffectTask::PrepareEffect()
{
    if (auto* particles = dynamic_cast<CParticleGraphicsEffect*>(GetEffect()))
        particles->Start();
}

void uiHiddenObjectParticlesEffectTask::Update(float dt)
{
    if (m_done)
        return;
    m_elapsed += dt;
    // The comparison is strict, so the task finishes only once the elapsed time passes the
    // duration. With a duration of 0.8 and two frames of 0.4, the elapsed time is exactly 0.8 and
    // the task is not done yet; the third frame finishes it.
    if (m_duration < m_elapsed)
        m_done = true;
}

void uiHiddenObjectParticlesEffectTask::OnExit()
{
    if (auto* particles = dynamic_cast<CParticleGraphicsEffect*>(GetEffect()))
        particles->Stop();
    CEffectGameTask::OnExit();
}
