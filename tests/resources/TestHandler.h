#pragma once

// A resource type for tests: steps whose results the test sets, requests the test completes,
// and a library instance with member bookkeeping.
#include "resources/Context.h"
#include "resources/Entity.h"
#include "resources/Handler.h"
#include "resources/Header.h"
#include "resources/Instance.h"
#include "resources/LibraryScope.h"
#include "resources/Request.h"
#include "resources/ResourceManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TestResources
{

struct Steps
{
    bool check = true;
    bool request = true;
    bool load = true;
    bool deploy = true;
    bool discard = true;
    int requestsPerAcquire = 1;
    std::vector<Resources::RequestPtr> requests; // made by the request step, for the test to complete
    std::map<std::string, int> calls;
};

inline Steps& TheSteps()
{
    static Steps s_steps;
    return s_steps;
}

struct TestHeader : Resources::Header
{
    using Header::Header;
    std::string file;
};

struct TestInstance : Resources::Instance
{
    void Reset() override
    {
        object.reset();
        source = false;
    }
    void UpdateReady() override { SetReady(object != nullptr); }

    std::unique_ptr<int> object; // the runtime object a typed getter hands out
    bool source = false;
};

struct TestLibraryInstance : Resources::Instance, Resources::LibraryScope
{
    Resources::ResourceId LibraryId() const override { return Owner(); }
    void Reset() override { ReleaseMembers(); }
    void UpdateReady() override { SetReady(true); }
};

template <int TypeId> class TestHandler : public Resources::GenericHandler<TypeId>
{
  public:
    explicit TestHandler(const char* name) : Resources::GenericHandler<TypeId>(Name(name)) {}

    void CloneHeader(Resources::HeaderPtr& out, const Resources::HeaderPtr& base) override
    {
        out = new TestHeader(static_cast<const TestHeader&>(*base));
    }
    void CreateHeader(Resources::HeaderPtr& out) override { out = new TestHeader(TypeId); }
    void CreateInstance(Resources::InstancePtr& out) override
    {
        if (TypeId == 2)
            out = new TestLibraryInstance();
        else
            out = new TestInstance();
    }

    Resources::Handler::CheckStepFn CheckStep() const override { return &Check; }
    Resources::Handler::EntityStepFn RequestStep() const override { return &Request; }
    Resources::Handler::EntityStepFn LoadStep() const override { return &Load; }
    Resources::Handler::EntityStepFn DiscardStep() const override { return &Discard; }
    Resources::Handler::EntityStepFn DeployStep() const override { return &DeployObject; }
    Resources::Handler::CompleteStepFn CompleteStep() const override { return &CompleteRequest; }

  private:
    static TestInstance* InstanceOf(const Resources::EntityPtr& entity)
    {
        return dynamic_cast<TestInstance*>(entity->InstancePart().get());
    }
    static bool Check(const Resources::HeaderPtr&)
    {
        ++TheSteps().calls["check"];
        return TheSteps().check;
    }
    static bool Request(const Resources::EntityPtr& entity)
    {
        ++TheSteps().calls["request"];
        if (!TheSteps().request)
            return false;
        for (int i = 0; i < TheSteps().requestsPerAcquire; ++i)
        {
            Resources::RequestPtr request(new Resources::Request());
            entity->ContextPart()->AddRequest(request);
            TheSteps().requests.push_back(request);
        }
        return true;
    }
    static bool Load(const Resources::EntityPtr& entity)
    {
        ++TheSteps().calls["load"];
        if (TestInstance* instance = InstanceOf(entity))
            instance->source = TheSteps().load;
        return TheSteps().load;
    }
    static bool Discard(const Resources::EntityPtr& entity)
    {
        ++TheSteps().calls["discard"];
        if (TestInstance* instance = InstanceOf(entity); instance && TheSteps().discard)
            instance->source = false;
        return TheSteps().discard;
    }
    static bool DeployObject(const Resources::EntityPtr& entity)
    {
        ++TheSteps().calls["deploy"];
        if (!TheSteps().deploy)
            return false;
        if (TestInstance* instance = InstanceOf(entity))
            instance->object = std::make_unique<int>(static_cast<int>(entity->Id()));
        return true;
    }
    static void CompleteRequest(const Resources::EntityPtr& entity, const Resources::RequestPtr& request)
    {
        ++TheSteps().calls["complete"];
        if (TestInstance* instance = InstanceOf(entity); instance && request && request->Result())
            instance->source = true;
    }
};

/// Fills the type table and registers test handlers for resource (0), library (2), texture (3) and sprite (8).
inline void RegisterTestHandlers()
{
    TheSteps() = Steps();
    Resources::InitTypeTable();
    Resources::RegisterHandler(new TestHandler<0>("resource"));
    Resources::RegisterHandler(new TestHandler<2>("library"));
    Resources::RegisterHandler(new TestHandler<3>("texture"));
    Resources::RegisterHandler(new TestHandler<8>("sprite"));
}

inline void ShutdownTestHandlers()
{
    Resources::Shutdown();
    Resources::UnregisterHandlers();
    TheSteps() = Steps();
}

} // namespace TestResources
