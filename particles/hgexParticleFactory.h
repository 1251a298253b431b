#pragma once

#include "core/Factory.h"
#include "core/Singleton.h"
#include "particles/hgexParticles.h"

class FactoryBackEnd;

// Parts of extended particle systems by type name. Three typed factories hold the creators (each made on
// first use and kept for the whole run); the Factory front hands out new parts through them. Every part
// returned belongs to the caller. Main thread.
namespace hgexParticles
{

/// Emitters "standard", "point" and "zone".
class EmitterFactory : public Singleton<EmitterFactory, SingletonBehavior::DoNotSelfDestroy>,
                       public FactoryWithoutParameter<Emitter>
{
  public:
    void Initialize() override;

  private:
    friend class Singleton<EmitterFactory, SingletonBehavior::DoNotSelfDestroy>;
    EmitterFactory() = default;
};

/// Behaviours "standard" and "animated".
class BehaviorFactory : public Singleton<BehaviorFactory, SingletonBehavior::DoNotSelfDestroy>,
                        public FactoryWithoutParameter<Behavior>
{
  public:
    void Initialize() override;

  private:
    friend class Singleton<BehaviorFactory, SingletonBehavior::DoNotSelfDestroy>;
    BehaviorFactory() = default;
};

/// The renderer "standard".
class RendererFactory : public Singleton<RendererFactory, SingletonBehavior::DoNotSelfDestroy>,
                        public FactoryWithoutParameter<Renderer>
{
  public:
    void Initialize() override;

  private:
    friend class Singleton<RendererFactory, SingletonBehavior::DoNotSelfDestroy>;
    RendererFactory() = default;
};

/// The part factory the systems use; destroyed at process exit.
class Factory : public SingletonFront<Factory, FactoryBackEnd>
{
  public:
    static Factory* Instance();

    virtual ~Factory() = default;
    /// A new part of that type name, or null for an unknown (or the empty) name.
    virtual Emitter* CreateEmitter(StringEdict<0> type) = 0;
    virtual Behavior* CreateBehavior(StringEdict<0> type) = 0;
    virtual Renderer* CreateRenderer(StringEdict<0> type) = 0;
};

} // namespace hgexParticles

/// The part factory's implementation: asks the typed factories.
class FactoryBackEnd : public SingletonBack<hgexParticles::Factory>
{
  public:
    hgexParticles::Emitter* CreateEmitter(StringEdict<0> type) override;
    hgexParticles::Behavior* CreateBehavior(StringEdict<0> type) override;
    hgexParticles::Renderer* CreateRenderer(StringEdict<0> type) override;
};
