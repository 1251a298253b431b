#include "particles/hgexParticleAnimatedBehavior.h"

#include "core/CParamValue.h"

#include <algorithm>
#include <cmath>

namespace
{

const char* const kTrackNames[hgexParticleAnimatedBehavior::kTrackCount] = {
    "velocity-x", "velocity-y", "size", "spin", "color-red", "color-green", "color-blue", "color-alpha"};

/// A key from a two-float or two-int vector; false for any other value and for numbers that are not finite.
bool ReadKey(const CParamValue& value, std::pair<float, float>& key)
{
    if (const auto* v = value.TryGet<Vector2<float>>())
        key = {std::fabs(v->x), v->y};
    else if (const auto* i = value.TryGet<Vector2<int32_t>>())
        key = {std::fabs(float(i->x)), float(i->y)};
    else
        return false;
    return std::isfinite(key.first) && std::isfinite(key.second);
}

/// Emptied, then filled from the array under `name`, sorted by time (an equal time goes before the keys
/// already there) and scaled so the times run from 0 to 1.
void ReadTrack(const ParamMap& tracks, Name name, hgexParticleAnimatedBehavior::Keys& keys)
{
    keys.clear();
    auto found = tracks.find(name);
    const ParamValueArray* array = found == tracks.end() ? nullptr : found->second.TryGet<ParamValueArray>();
    if (!array)
        return;
    // Read from the last element back and sorted stably: a key then stands before those of equal time read
    // before it, in one sort rather than an insertion per key (which a long array makes quadratic).
    keys.reserve(array->size());
    for (auto element = array->rbegin(); element != array->rend(); ++element)
    {
        std::pair<float, float> key;
        if (ReadKey(*element, key))
            keys.push_back(key);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const std::pair<float, float>& a, const std::pair<float, float>& b) {
        return a.first < b.first;
    });
    if (keys.empty())
        return;
    const float first = keys.front().first, range = keys.back().first - first;
    for (auto& key : keys)
        key.first = range > 0.0f ? (key.first - first) / range : 0.0f;
}

} // namespace

const StringEdict<0>& hgexParticleAnimatedBehavior::TypeName()
{
    static const StringEdict<0> s_name("animated");
    return s_name;
}

void hgexParticleAnimatedBehavior::ReadParams(const ParamMap& params)
{
    auto found = params.find(Name("animated-tracks"));
    const ParamMap* tracks = found == params.end() ? nullptr : found->second.TryGet<ParamMap>();
    if (!tracks)
        return;
    for (int track = 0; track < kTrackCount; ++track)
    {
        ReadTrack(*tracks, Name(kTrackNames[track]), m_tracks[track]);
        if (!m_tracks[track].empty())
            m_trackBits |= 1 << track;
    }
}

float hgexParticleAnimatedBehavior::Evaluate(const Keys& keys, float t)
{
    if (keys.empty())
        return 0.0f;
    const auto& first = keys.front();
    const auto& last = keys.back();
    // Keys of one time make no line: the last one holds at every age.
    if (first.first == last.first)
        return last.second;
    if (t < first.first)
        return first.first > 0.0f ? first.second * t / first.first : first.second;
    if (t >= last.first)
    {
        const auto& before = keys[keys.size() - 2];
        if (before.first == last.first)
            return last.second;
        return before.second + (last.second - before.second) * (t - before.first) / (last.first - before.first);
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const std::pair<float, float>& k) { return time < k.first; });
    const auto& after = *next;
    const auto& before = *(next - 1);
    return before.second + (after.second - before.second) * (t - before.first) / (after.first - before.first);
}

void hgexParticleAnimatedBehavior::Update(hgexParticles::State& state, float)
{
    if (m_trackBits == 0)
        return;
    for (uint32_t i = state.count; i-- > 0;)
    {
        hgeParticle& particle = state.particles[i];
        // A particle without a life span is at the end of its tracks.
        const float t = particle.terminalAge > 0.0f ? particle.age / particle.terminalAge : 1.0f;
        float* const fields[kTrackCount] = {&particle.velocity.x, &particle.velocity.y, &particle.size,
                                            &particle.spin,       &particle.color.r,    &particle.color.g,
                                            &particle.color.b,    &particle.color.a};
        for (int track = 0; track < kTrackCount; ++track)
            if (m_trackBits & (1 << track))
                *fields[track] = Evaluate(m_tracks[track], t);
        ParticleMotion::ClampColor(particle);
    }
}
