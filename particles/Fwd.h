#pragma once

// Forward declarations of the particle module.
struct ParticleDescription;
struct hgeParticle;
class hgeParticleSystem;
class hgeParticleManager;
class hgexParticleSystem;
class hgexParticleZoneProvider;
class hgexParticleZoneEmitter;
class hgexParticleAnimatedBehavior;
namespace hgexParticles
{
struct State;
class System;
class Emitter;
class Behavior;
class Renderer;
class Factory;
} // namespace hgexParticles
