/*
 * Fills the three typed part factories with their creators and routes the part factory's requests
 * to them: FactoryBackEnd, behind Factory::Instance, passes each type name to the matching typed
 * factory's Create.
 */
#include "particles/hgexParticleFactory.h"

#include "particles/hgexParticleAnimatedBehavior.h"
#include "particles/hgexParticleStandardBehavior.h"
#include "particles/hgexParticleStandardEmitter.h"
#include "particles/hgexParticleStandardRenderer.h"
#include "particles/hgexParticleZoneEmitter.h"

namespace hgexParticles
{

namespace
{
// Each creator returns a new part the caller must delete; the name comes from the part's own
// TypeName, so registration and GetTypeName agree.
template <class Part, class Family> void Register(FactoryWithoutParameter<Family>& factory)
{
    factory.RegisterCreator(Part::TypeName(), []() -> Family* { return new Part(); });
}
} // namespace

void EmitterFactory::Initialize()
{
    // Each family has its own factory, so the name "standard" can appear in all three without a
    // clash.
    Register<hgexParticleStandardEmitter>(*this);
    Register<hgexParticlePointEmitter>(*this);
    Register<hgexParticleZoneEmitter>(*this);
}

void BehaviorFactory::Initialize()
{
    Register<hgexParticleStandardBehavior>(*this);
    Register<hgexParticleAnimatedBehavior>(*this);
}

void RendererFactory::Initialize()
{
    Register<hgexParticleStandardRenderer>(*this);
}

Factory* Factory::Instance()
{
    return SingletonFront<Factory, FactoryBackEnd>::Instance();
}

} // namespace hgexParticles

hgexParticles::Emitter* FactoryBackEnd::CreateEmitter(StringEdict<0> type)
{
    return hgexParticles::EmitterFactory::Instance()->Create(type);
}

hgexParticles::Behavior* FactoryBackEnd::CreateBehavior(StringEdict<0> type)
{
    return hgexParticles::BehaviorFactory::Instance()->Create(type);
}

hgexParticles::Renderer* FactoryBackEnd::CreateRenderer(StringEdict<0> type)
{
    return hgexParticles::RendererFactory::Instance()->Create(type);
}
