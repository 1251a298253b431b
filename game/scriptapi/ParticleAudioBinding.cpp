// The script classes of the particle emitters and of the sound and music objects: ParticleEmitterSceneObject,
// ParticleZoneProvider (the zone-source constants) with ParticleXEmitterSceneObject, SoundSceneObject and
// MusicSceneObject. Methods take the object as a pointer, so that a call through the class with nil does nothing
// (false where a boolean is returned). Index: emitters, zone, sound, music, registrations.
#include "game/scriptapi/SceneBinding.h"
#include "interactive/CParticleEmitterSceneObject.h"
#include "interactive/CParticleXEmitterSceneObject.h"
#include "scene/CMusicSceneObject.h"
#include "scene/CSoundSceneObject.h"

namespace LuaSceneObjects
{

/// The class that carries the zone-source constants; it has no state.
struct ParticleZoneProviderDummy
{
};

} // namespace LuaSceneObjects

namespace
{

using LuaBinding::ObjectRef;

// ---------------------------------------------------------------------------------------------------------------
// Both emitters: the same operations on their own system. Stop sets the system's stopped state; live particles
// go on until they die.

template <class Emitter> void Fire(Emitter* emitter)
{
    // A nil emitter, as from a call through the class, does nothing; otherwise the emitter's own
    // Fire runs on its system.
    if (emitter)
        emitter->Fire();
}

// Same nil guard as Fire; x and y go on to the emitter unchanged.
template <class Emitter> void FireAt(Emitter* emitter, float x, float y)
{
    if (emitter)
        emitter->FireAt(x, y);
}

// The nil guard keeps a class call with nil harmless; a non-nil emitter's Stop is what leaves live
// particles running out.
template <class Emitter> void Stop(Emitter* emitter)
{
    if (emitter)
        emitter->Stop();
}

// Same nil guard; the new position is handed on as given.
template <class Emitter> void MoveTo(Emitter* emitter, float x, float y)
{
    if (emitter)
        emitter->MoveTo(x, y);
}

// Property getters and setters take references rather than pointers: a property is read or written
// on an instance, so they are never called with nil the way a method through the class can be.
template <class Emitter> uint32_t AliveParticles(const Emitter& emitter)
{
    return emitter.GetParticlesAlive();
}

// Read side of the auto_fire property.
template <class Emitter> bool AutoFire(const Emitter& emitter)
{
    return emitter.GetStartFire();
}

// Write side of auto_fire; the flag is passed straight to the emitter.
template <class Emitter> void SetAutoFire(Emitter& emitter, bool on)
{
    emitter.SetStartFire(on);
}

// Read side of the resource property, returned as a copy of the emitter's particle name.
template <class Emitter> ResourceName ParticleOf(const Emitter& emitter)
{
    return emitter.GetParticle();
}

/// The same name changes nothing; a name without a particle description leaves the emitter without a system.
template <class Emitter> void SetParticle(Emitter& emitter, const ResourceName& name)
{
    // The name is forwarded as is, so the emitter itself compares it with its current particle.
    emitter.SetParticle(name);
}

// ---------------------------------------------------------------------------------------------------------------
// The extended emitter's zone.

bool Trail(const CParticleXEmitterSceneObject& emitter)
{
    // Read side of trail, bound only on the extended emitter.
    return emitter.GetTrail();
}

void SetTrail(CParticleXEmitterSceneObject& emitter, bool on)
{
    // Write side of trail, passed straight on.
    emitter.SetTrail(on);
}

int32_t ZoneProviderOf(const CParticleXEmitterSceneObject& emitter)
{
    // The kind is meant to be one of the ParticleZoneProvider constants registered below (OWN,
    // TRIGGER, COMPONENT); the integer is returned without translation.
    return emitter.GetZoneProviderKind();
}

void SetZoneProvider(CParticleXEmitterSceneObject& emitter, int32_t kind)
{
    // The integer from the script is passed on without a check here, so any number a script writes
    // reaches the emitter.
    emitter.SetZoneProviderKind(kind);
}

// The trigger name used as zone source when the kind is TRIGGER.
Name ZoneTriggerOf(const CParticleXEmitterSceneObject& emitter)
{
    return emitter.GetZoneTrigger();
}

// The name is forwarded as given; the empty name is passed on like any other.
void SetZoneTrigger(CParticleXEmitterSceneObject& emitter, const Name& trigger)
{
    emitter.SetZoneTrigger(trigger);
}

// The component path used as zone source when the kind is COMPONENT.
Name ZoneComponentOf(const CParticleXEmitterSceneObject& emitter)
{
    return emitter.GetZoneComponent();
}

// Forwarded unchanged to the emitter.
void SetZoneComponent(CParticleXEmitterSceneObject& emitter, const Name& path)
{
    emitter.SetZoneComponent(path);
}

// Read side of zone_emitter.
bool ZoneEmitter(const CParticleXEmitterSceneObject& emitter)
{
    return emitter.GetZoneEmitter();
}

// Write side of zone_emitter, passed straight on.
void SetZoneEmitter(CParticleXEmitterSceneObject& emitter, bool on)
{
    emitter.SetZoneEmitter(on);
}

// ---------------------------------------------------------------------------------------------------------------
// Sound.

void SetSoundResource(CSoundSceneObject* sound, const ResourceName& name)
{
    // Setting on nil does nothing, matching the other nil-tolerant sound methods.
    if (sound)
        sound->SetResource(name);
}

ResourceName SoundResourceOf(const CSoundSceneObject* sound)
{
    // Nil gives the empty ResourceName, so GetResource through the class with nil returns a value
    // instead of raising.
    return sound ? sound->GetResource() : ResourceName();
}

/// Restart false resumes a paused sound and leaves a playing one alone.
bool PlaySoundObject(CSoundSceneObject* sound, bool restart)
{
    // False tells the script that there was no object; a true result only says Play was called,
    // not that the sound is audible.
    if (!sound)
        return false;
    sound->Play(restart);
    return true;
}

bool PlaySoundOn(CSoundSceneObject* sound)
{
    // The no-argument Play: restart is false, so a paused sound resumes and a playing one carries
    // on.
    return PlaySoundObject(sound, false);
}

void PauseSound(CSoundSceneObject* sound)
{
    // Nil is ignored; Pause is the state that IsPaused and Play without restart read.
    if (sound)
        sound->Pause();
}

void StopSound(CSoundSceneObject* sound)
{
    // Nil is ignored.
    if (sound)
        sound->Stop();
}

bool IsSoundPlaying(const CSoundSceneObject* sound)
{
    // Short-circuit: nil reads as not playing, so the playing property and IsPlaying agree on nil.
    return sound && sound->IsPlaying();
}

bool IsSoundPaused(const CSoundSceneObject* sound)
{
    // Nil reads as not paused.
    return sound && sound->IsPaused();
}

bool IsLooped(const CSoundSceneObject* sound)
{
    // Nil reads as not looped.
    return sound && sound->GetLooped();
}

/// Takes effect at the next start.
void SetLooped(CSoundSceneObject* sound, bool on)
{
    if (sound)
        sound->SetLooped(on);
}

float VolumeOf(const CSoundSceneObject* sound)
{
    // Nil reads as volume 0.
    return sound ? sound->GetVolume() : 0.0f;
}

/// Clamped to 0..1.
void SetVolume(CSoundSceneObject* sound, float volume)
{
    // Nil is ignored; the value is forwarded as given.
    if (sound)
        sound->SetVolume(volume);
}

// ---------------------------------------------------------------------------------------------------------------
// Music. With fade, the track fades in or out first; the player's flag says the opposite (skip the fades).

ResourceName MusicResourceOf(const CMusicSceneObject* music)
{
    // Nil gives the empty ResourceName, as for sounds.
    return music ? music->GetResource() : ResourceName();
}

bool PlayMusic(CMusicSceneObject* music, bool fade)
{
    if (!music)
        return false;
    // The flag is inverted: Play(true) calls the player's Play(false), which fades in, and
    // Play(false) calls Play(true), which skips the fade.
    music->Play(!fade);
    return true;
}

bool PlayMusicAtOnce(CMusicSceneObject* music)
{
    // The no-argument Play: fade false becomes Play(true) on the player, so the track starts
    // without fading.
    return PlayMusic(music, false);
}

bool PauseMusic(CMusicSceneObject* music, bool fade)
{
    if (!music)
        return false;
    // Inverted like Play: Pause(true) passes false and fades out before pausing.
    music->Pause(!fade);
    return true;
}

bool PauseMusicAtOnce(CMusicSceneObject* music)
{
    // The no-argument Pause pauses without a fade.
    return PauseMusic(music, false);
}

bool StopMusic(CMusicSceneObject* music, bool fade)
{
    if (!music)
        return false;
    // Inverted like Play: Stop(true) passes false and fades out before stopping.
    music->Stop(!fade);
    return true;
}

bool StopMusicAtOnce(CMusicSceneObject* music)
{
    // The no-argument Stop stops without a fade.
    return StopMusic(music, false);
}

} // namespace

namespace SceneBinding
{

void RegisterParticleEmitterClass(lua_State* state)
{
    using Emitter = CParticleEmitterSceneObject;
    // The ObjectRef holder checks the object on each use, and bases<CRenderableSceneObject> gives
    // scripts the renderable members on an emitter too; the getters return copies.
    luabind::module(state)[luabind::class_<Emitter, ObjectRef<Emitter>, luabind::bases<CRenderableSceneObject>>(
                               "ParticleEmitterSceneObject")
                               .def(luabind::constructor<>())
                               .def("Fire", &Fire<Emitter>)
                               .def("FireAt", &FireAt<Emitter>)
                               .def("Stop", &Stop<Emitter>)
                               .def("MoveTo", &MoveTo<Emitter>)
                               .property("alive_particles", &AliveParticles<Emitter>)
                               .property("auto_fire", &AutoFire<Emitter>, &SetAutoFire<Emitter>)
                               .property("resource", &ParticleOf<Emitter>, &SetParticle<Emitter>)];
    // The same step the script-constructible classes take after their class is in the module.
    LuaBinding::GuardConstructors<Emitter>(state);
}

void RegisterParticleXEmitterClasses(lua_State* state)
{
    using Emitter = CParticleXEmitterSceneObject;
    using LuaSceneObjects::ParticleZoneProviderDummy;
    // Both classes go in one module call; ParticleZoneProvider only carries the constants, which
    // scripts read as ParticleZoneProvider.OWN, TRIGGER and COMPONENT to set zone_provider.
    luabind::module(state)[luabind::class_<ParticleZoneProviderDummy>("ParticleZoneProvider")
                               .enum_("constants")[luabind::value("OWN", Emitter::kZoneOwn),
                                                   luabind::value("TRIGGER", Emitter::kZoneTrigger),
                                                   luabind::value("COMPONENT", Emitter::kZoneComponent)],
                           luabind::class_<Emitter, ObjectRef<Emitter>, luabind::bases<CRenderableSceneObject>>(
                               "ParticleXEmitterSceneObject")
                               .def(luabind::constructor<>())
                               .def("Fire", &Fire<Emitter>)
                               .def("FireAt", &FireAt<Emitter>)
                               .def("Stop", &Stop<Emitter>)
                               .def("MoveTo", &MoveTo<Emitter>)
                               .property("alive_particles", &AliveParticles<Emitter>)
                               .property("auto_fire", &AutoFire<Emitter>, &SetAutoFire<Emitter>)
                               .property("trail", &Trail, &SetTrail)
                               .property("resource", &ParticleOf<Emitter>, &SetParticle<Emitter>)
                               .property("zone_provider", &ZoneProviderOf, &SetZoneProvider)
                               .property("zone_trigger", &ZoneTriggerOf, &SetZoneTrigger)
                               .property("zone_component", &ZoneComponentOf, &SetZoneComponent)
                               .property("zone_emitter", &ZoneEmitter, &SetZoneEmitter)];
    // Scripts only read the dummy's constants, so its constructors are taken away after
    // registration.
    LuaBinding::RemoveConstructors(state, typeid(ParticleZoneProviderDummy));
    // The extended emitter keeps its script constructor, guarded like the plain emitter's.
    LuaBinding::GuardConstructors<Emitter>(state);
}

void RegisterSoundClass(lua_State* state)
{
    // Most state is reachable both as a method and as a property backed by the same functions, so
    // GetVolume and volume always agree; the two Play overloads are told apart by their arguments,
    // Play() or Play(restart).
    luabind::module(
        state)[luabind::class_<CSoundSceneObject, ObjectRef<CSoundSceneObject>, luabind::bases<CSceneObject>>(
                   "SoundSceneObject")
                   .def(luabind::constructor<>())
                   .def("SetResource", &SetSoundResource)
                   .def("GetResource", &SoundResourceOf)
                   .def("Play", &PlaySoundOn)
                   .def("Play", &PlaySoundObject)
                   .def("Pause", &PauseSound)
                   .def("Stop", &StopSound)
                   .def("IsPlaying", &IsSoundPlaying)
                   .def("IsPaused", &IsSoundPaused)
                   .def("IsLooped", &IsLooped)
                   .def("SetLooped", &SetLooped)
                   .def("GetVolume", &VolumeOf)
                   .def("SetVolume", &SetVolume)
                   .property("playing", &IsSoundPlaying)
                   .property("paused", &IsSoundPaused)
                   .property("looped", &IsLooped, &SetLooped)
                   .property("volume", &VolumeOf, &SetVolume)];
    // Run after the class is registered, as for the emitters.
    LuaBinding::GuardConstructors<CSoundSceneObject>(state);
}

void RegisterMusicClass(lua_State* state)
{
    // Play, Pause and Stop each come as a no-argument form that skips the fade and a form that
    // takes the fade flag.
    luabind::module(
        state)[luabind::class_<CMusicSceneObject, ObjectRef<CMusicSceneObject>, luabind::bases<CSceneObject>>(
                   "MusicSceneObject")
                   .def("GetResource", &MusicResourceOf)
                   .def("Play", &PlayMusicAtOnce)
                   .def("Play", &PlayMusic)
                   .def("Pause", &PauseMusicAtOnce)
                   .def("Pause", &PauseMusic)
                   .def("Stop", &StopMusicAtOnce)
                   .def("Stop", &StopMusic)];
}

} // namespace SceneBinding
