#pragma once

#include "core/Box2.h"
#include "core/StringEdict.h"
#include "effects/CParticleGraphicsEffect.h"
#include "particles/ParticleDescription.h"

#include <optional>

// The particle burst under a found object's label: one classic system of a particle resource fired at the
// centre of the label's box, on the "ui-overlay" layer. Without a loaded description it never spawns and is
// finished at its first tick.
class CFlashLineParticlesEffect : public CParticleGraphicsEffect
{
  public:
    explicit CFlashLineParticlesEffect(const Box2<float>& box);

    /// Takes the description of the "particle" resource of that name when it is ready; false otherwise.
    bool LoadParticleSystem(ResourceName name);
    /// With a description: spawns one system at the box centre and keeps it.
    void Start() override;
    /// Stops the kept system's emission; its particles live on.
    void Stop() override;

    const Box2<float>& GetBox() const
    {
        return m_box;
    }
    bool HasDescription() const
    {
        return m_description.has_value();
    }
    const hgeParticleManager::SystemPtr& GetSystem() const
    {
        return m_system;
    }

  private:
    Box2<float> m_box;
    std::optional<ParticleDescription> m_description;
    hgeParticleManager::SystemPtr m_system;
};
