#pragma once

#include "particles/hgexParticles.h"

#include <utility>
#include <vector>

// "animated": sets particle fields from keyframe tracks over each particle's life, read from the map
// "animated-tracks" of the system's parameters. It neither ages nor removes particles: as the only
// behaviour it keeps them alive forever; as the user behaviour behind "standard" it overrides the tracked
// fields after the standard motion.
class hgexParticleAnimatedBehavior : public hgexParticles::Behavior
{
  public:
    /// The tracks, each with its bit in the track bit set.
    enum Track
    {
        kVelocityX,
        kVelocityY,
        kSize,
        kSpin,
        kColorRed,
        kColorGreen,
        kColorBlue,
        kColorAlpha,
        kTrackCount
    };
    /// (time, value) pairs; times run from 0 to 1 over a particle's life once read.
    using Keys = std::vector<std::pair<float, float>>;

    static const StringEdict<0>& TypeName();
    StringEdict<0> GetTypeName() const override
    {
        return TypeName();
    }

    /// Reads every track of "animated-tracks" when that is a parameter map: an array of two-float or two-int
    /// vectors (time, value), the times taken as magnitudes, sorted and scaled to 0..1. A track that comes
    /// out non-empty adds its bit; bits are never removed.
    void ReadParams(const ParamMap& params) override;
    /// Overwrites every tracked field of every live particle with its track's value at age / life span,
    /// then keeps the colour within 0..1. Nothing without tracks.
    void Update(hgexParticles::State& state, float dt) override;

    /// A track's value at the fraction t of a life: linear between keys; before the first key on the line
    /// from (0, 0); at or past the last, on the line through the last two (the last value for one key, or
    /// for two keys of one time). 0 for an empty track.
    static float Evaluate(const Keys& keys, float t);

    const Keys& GetKeys(Track track) const
    {
        return m_tracks[track];
    }
    int32_t GetTrackBits() const
    {
        return m_trackBits;
    }

  private:
    Keys m_tracks[kTrackCount];
    int32_t m_trackBits = 0;
};
