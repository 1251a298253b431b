#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "resources/ResourceFwd.h"

namespace Resources
{

// The per-type part of the resource life cycle. The shared operations below keep the order of the
// steps and the entity's flags; a type only supplies its parts' constructors and its step functions.
// One handler per type lives in the handler table for the whole run; it keeps no per-resource state.
class Handler : public SmartBase::Atomic
{
  public:
    using ReadStepFn = bool (*)(const HeaderPtr& header, const TiXmlElement* element);
    using CheckStepFn = bool (*)(const HeaderPtr& header);
    using EntityStepFn = bool (*)(const EntityPtr& entity);
    using CompleteStepFn = void (*)(const EntityPtr& entity, const RequestPtr& request);

    Handler(int typeId, Name typeName) : m_typeId(typeId), m_typeName(typeName)
    {
    }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
    ~Handler() override
    {
        m_typeName = Name();
    }

    int TypeId() const
    {
        return m_typeId;
    }
    Name TypeName() const
    {
        return m_typeName;
    }

    /// A new header of this type's class copied from `base` (of the same class).
    virtual void CloneHeader(HeaderPtr& out, const HeaderPtr& base) = 0;
    virtual void CreateIndex(IndexPtr& out) = 0;
    virtual void CreateHeader(HeaderPtr& out) = 0;
    virtual void CreateContext(ContextPtr& out) = 0;
    virtual void CreateInstance(InstancePtr& out) = 0;
    /// A new entity of that id with its four parts, not yet registered.
    virtual void CreateEntity(EntityPtr& out, ResourceId id);
    /// Clears and detaches the parts and the load state; Failed, Locked and registration flags stay.
    virtual void ResetEntity(const EntityPtr& entity);
    virtual bool ReadHeader(const HeaderPtr& header, const TiXmlElement* element);
    virtual bool CheckHeader(const HeaderPtr& header);
    /// Hands the loading to the loader threads; completes through Complete.
    virtual bool AcquireAsync(const EntityPtr& entity);
    /// Loads on the calling thread, overtaking a pending asynchronous acquisition.
    virtual bool AcquireImmediate(const EntityPtr& entity);
    virtual bool DiscardSource(const EntityPtr& entity);
    virtual bool Deploy(const EntityPtr& entity);
    /// Back to idle; header, names and registrations stay.
    virtual bool Release(const EntityPtr& entity);
    virtual bool Dispatch(const EntityPtr& entity);
    /// Called by the entity's context each time one of its requests completes.
    virtual void Complete(const EntityPtr& entity, const RequestPtr& request);

    // The type's steps: plain functions, defaulting to success (and to nothing for completion).
    virtual ReadStepFn ReadStep() const;
    virtual CheckStepFn CheckStep() const;
    virtual EntityStepFn RequestStep() const;
    virtual EntityStepFn LoadStep() const;
    virtual EntityStepFn DiscardStep() const;
    virtual EntityStepFn DeployStep() const;
    virtual EntityStepFn ReleaseStep() const;
    virtual EntityStepFn DispatchStep() const;
    virtual CompleteStepFn CompleteStep() const;

  private:
    /// Ends an acquisition whose requests have all completed.
    void FinishAcquisition(const EntityPtr& entity, bool succeeded);

    int m_typeId;
    Name m_typeName;
};

// The base of each type's handler: fixes the type id and gives the plain index and context.
template <int TypeIdValue> class GenericHandler : public Handler
{
  public:
    static constexpr int kTypeId = TypeIdValue;

    explicit GenericHandler(Name typeName) : Handler(TypeIdValue, typeName)
    {
    }

    void CreateIndex(IndexPtr& out) override;
    void CreateContext(ContextPtr& out) override;
};

} // namespace Resources

#include "resources/Context.h"
#include "resources/Index.h"

namespace Resources
{
template <int TypeIdValue> void GenericHandler<TypeIdValue>::CreateIndex(IndexPtr& out)
{
    out = new Index();
}
template <int TypeIdValue> void GenericHandler<TypeIdValue>::CreateContext(ContextPtr& out)
{
    out = new Context();
}
} // namespace Resources
