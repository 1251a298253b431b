#pragma once

class CHitBody;

// Where a zone emitter finds its emission area. The emitter asks each time it needs the area and owns
// neither the provider nor the zone; a provider answers null while there is no area (its object has gone,
// nothing was found). Effects implement it themselves; scene objects choose a provider that follows an
// object's hit body.
class hgexParticleZoneProvider
{
  public:
    virtual ~hgexParticleZoneProvider() = default;
    /// The zone now, owned by the provider's side; null when there is none.
    virtual CHitBody* GetZone() = 0;
};
