/*
 * Draws a system's live particles with the description's sprite, or nothing when there is no
 * description or no sprite.
 */
#include "particles/hgexParticleStandardRenderer.h"

#include "particles/ParticleDescription.h"
#include "render/hgeSprite.h"

const StringEdict<0>& hgexParticleStandardRenderer::TypeName()
{
    static const StringEdict<0> s_name("standard");
    return s_name;
}

void hgexParticleStandardRenderer::Render(const hgexParticles::State& state)
{
    hgeSprite* sprite = state.description ? state.description->sprite.Get() : nullptr;
    if (!sprite)
        return;
    ParticleMotion::SpriteColorKeeper keeper(*sprite);
    // Index order, last to first; after removals by swap this is not birth order.
    for (uint32_t i = state.count; i-- > 0;)
        ParticleMotion::Draw(*sprite, state.particles[i], state.offset, state.scale);
}
