/*
 * Supplies two particle descriptions for the tests and two checks on a single particle. Still
 * gives identical motionless particles that live long and stay put. Lively varies every field, so
 * a change in the order of random draws moves the particles. Finite fails on any NaN or infinity
 * among a particle's fields. ExpectSameParticle compares what a particle shows.
 */
#pragma once

// Descriptions and checks shared by the particle tests.
#include "core/Random.h"
#include "particles/ParticleDescription.h"
#include "particles/hgeParticle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ParticleTest
{

/// Long-lived, motionless particles of one colour, emitted forever at `emission` per second.
inline ParticleDescription Still(int32_t emission)
{
    ParticleDescription d;
    d.emission = emission;
    // The system lifetime is negative and each particle lives 100 s, so nothing dies within the
    // short runs that use this.
    d.lifetime = -1.0f;
    d.particleLifeMin = d.particleLifeMax = 100.0f;
    d.sizeStart = d.sizeEnd = 1.0f;
    d.colorStart = d.colorEnd = Color(1.0f, 1.0f, 1.0f, 1.0f);
    return d;
}

/// A lively description: every field varies, so that a wrong order of draws shows.
inline ParticleDescription Lively()
{
    ParticleDescription d;
    d.emission = 40;
    d.lifetime = -1.0f;
    d.particleLifeMin = 0.5f, d.particleLifeMax = 1.5f;
    d.direction = 0.3f, d.spread = 1.0f;
    d.speedMin = 20.0f, d.speedMax = 60.0f;
    d.gravityMin = 5.0f, d.gravityMax = 15.0f;
    d.radialAccelMin = -4.0f, d.radialAccelMax = 4.0f;
    d.tangentialAccelMin = 1.0f, d.tangentialAccelMax = 3.0f;
    d.sizeStart = 1.0f, d.sizeEnd = 0.25f, d.sizeVar = 0.5f;
    d.spinStart = 0.0f, d.spinEnd = 3.0f, d.spinVar = 0.5f;
    d.colorStart = Color(1.0f, 0.5f, 0.0f, 1.0f);
    d.colorEnd = Color(0.2f, 0.2f, 1.0f, 0.0f);
    d.colorVar = 0.5f, d.alphaVar = 0.25f;
    return d;
}

// Copies the position, motion, acceleration, spin, size, colour and age fields into one array and
// returns false at the first value that is NaN or infinite; a test can call it after many updates
// to catch values that blew up.
inline bool Finite(const hgeParticle& p)
{
    const float values[] = {
        p.location.x, p.location.y,   p.velocity.x,   p.velocity.y,   p.gravity,      p.radialAccel, p.tangentialAccel,
        p.spin,       p.spinDelta,    p.size,         p.sizeDelta,    p.color.r,      p.color.g,     p.color.b,
        p.color.a,    p.colorDelta.r, p.colorDelta.g, p.colorDelta.b, p.colorDelta.a, p.age,         p.terminalAge};
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Uses exact equality with no tolerance, so it holds only when both particles went through the
// same random draws and arithmetic; deltas and accelerations are not compared, only the visible
// state and age.
inline void ExpectSameParticle(const hgeParticle& a, const hgeParticle& b)
{
    EXPECT_EQ(a.location.x, b.location.x);
    EXPECT_EQ(a.location.y, b.location.y);
    EXPECT_EQ(a.velocity.x, b.velocity.x);
    EXPECT_EQ(a.velocity.y, b.velocity.y);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.spin, b.spin);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.age, b.age);
    EXPECT_EQ(a.terminalAge, b.terminalAge);
}

} // namespace ParticleTest
