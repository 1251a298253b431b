#pragma once

#include "core/CParams.h"
#include "core/StringEdict.h"
#include "particles/hgeParticleSystem.h"
#include "particles/hgexParticleSystem.h"
#include "render/FileResourceHandler.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>

class hgeResourceManager;

// "particle" (type 12) and "particlex" (type 13): a particle description file (XML when its name ends in
// ".xml", else the 128-byte binary record) and a sprite resource every particle is drawn with. Loading
// reads the file as bytes and waits for the sprite; deploying parses the description and builds the
// classic system, or the extended template system with its parts made by type name.
namespace Resources
{

constexpr int kParticleTypeId = 12;
constexpr int kParticleXTypeId = 13;

class ParticleHeader : public GenericFileHeader
{
  public:
    ParticleHeader() : GenericFileHeader(kParticleTypeId)
    {
    }

    std::string sprite; // the name of a sprite resource, as written
};

class ParticleXHeader : public GenericFileHeader
{
  public:
    ParticleXHeader() : GenericFileHeader(kParticleXTypeId)
    {
    }

    std::string sprite;
    StringEdict<0> emitter{"standard"};
    StringEdict<0> behavior{"standard"};
    StringEdict<0> renderer{"standard"};
    StringEdict<0> userBehavior; // none
    CParams parameters;
};

// Ready exactly when a system is held; the system lives from deployment to release.
class ParticleInstance : public GenericFileInstance
{
  public:
    void Reset() override;
    void UpdateReady() override
    {
        SetReady(system != nullptr);
    }

    /// Counted: the resource's reference; users copy the system.
    boost::intrusive_ptr<hgeParticleSystem> system;
    ResourceId spriteId = kNoResource;
};

class ParticleXInstance : public GenericFileInstance
{
  public:
    void Reset() override;
    void UpdateReady() override
    {
        SetReady(system != nullptr);
    }

    /// The template users copy.
    std::unique_ptr<hgexParticleSystem> system;
    ResourceId spriteId = kNoResource;
};

bool ReadParticleHeader(const HeaderPtr& header, const TiXmlElement* element);
/// Also "emitter", "behavior", "renderer", "user-behavior" and the "parameters" map (merged into the
/// header's, so inherited entries stay unless named again).
bool ReadParticleXHeader(const HeaderPtr& header, const TiXmlElement* element);
/// A file name and a sprite name.
bool CheckParticleHeader(const HeaderPtr& header);
bool CheckParticleXHeader(const HeaderPtr& header);
/// Requests the file and waits for the declared sprite (in the resource's library first, then published).
bool RequestParticle(const EntityPtr& entity);
/// Loads the file at once and resolves the sprite; waits for nothing.
bool LoadParticle(const EntityPtr& entity);
bool DeployParticle(const EntityPtr& entity);
bool DeployParticleX(const EntityPtr& entity);

// What the two handlers share: the file's request and load with the sprite's.
template <int TypeIdValue, class HeaderT, class InstanceT>
class ParticleHandlerBase : public FileResourceHandler<TypeIdValue, HeaderT, InstanceT>
{
  public:
    using FileResourceHandler<TypeIdValue, HeaderT, InstanceT>::FileResourceHandler;

    Handler::EntityStepFn RequestStep() const override
    {
        return &RequestParticle;
    }
    Handler::EntityStepFn LoadStep() const override
    {
        return &LoadParticle;
    }
};

class ParticleHandler : public ParticleHandlerBase<kParticleTypeId, ParticleHeader, ParticleInstance>
{
  public:
    ParticleHandler() : ParticleHandlerBase(Name("particle"))
    {
    }

    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn DeployStep() const override;
};

class ParticleXHandler : public ParticleHandlerBase<kParticleXTypeId, ParticleXHeader, ParticleXInstance>
{
  public:
    ParticleXHandler() : ParticleHandlerBase(Name("particlex"))
    {
    }

    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn DeployStep() const override;
};

// Typed access; the systems handed out belong to their resources and stay valid while those stay deployed.
// Users copy them (hgeParticleSystem's copy, hgexParticleSystem's copy of a template).

/// The classic system of the published "particle" resource of that name when it is ready, else null.
hgeParticleSystem* GetParticle(ResourceName name);
/// The template system of the published "particlex" resource of that name when it is ready, else null.
hgexParticleSystem* GetParticleX(ResourceName name);
/// The same for a name formatted by printf rules into the facade's buffer; null for a null or empty format.
hgeParticleSystem* GetParticleF(hgeResourceManager& facade, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
hgexParticleSystem* GetParticleXF(hgeResourceManager& facade, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

} // namespace Resources

/// Registers the "particle" and "particlex" resource types.
void RegisterParticleResourceHandlers();
