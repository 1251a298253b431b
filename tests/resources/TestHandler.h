/*
 * Gives the resource manager a scriptable handler for tests. A single shared Steps record sets the
 * result of each step (check, request, load, deploy, discard) and counts how often each is called.
 * TestHandler<TypeId> returns static step functions that read that record and update the entity's
 * TestInstance. The request step either makes plain requests that the test completes itself, or,
 * with viaLoader, submits a TestLoadTask that fills a TestSource on a loader worker; deploy then
 * fails unless those bytes are complete. RegisterTestHandlers and ShutdownTestHandlers both reset
 * Steps, so each test starts from the defaults.
 */
#pragma once

// A resource type for tests: steps whose results the test sets, requests the test completes,
// and a library instance with member bookkeeping.
#include "resources/BaseTask.h"
#include "resources/Context.h"
#include "resources/Entity.h"
#include "resources/Handler.h"
#include "resources/Header.h"
#include "resources/Instance.h"
#include "resources/LibraryScope.h"
#include "resources/Loader.h"
#include "resources/Request.h"
#include "resources/ResourceManager.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace TestResources
{

// Stands in for a file object: a loader worker fills it while the main thread may drop the resource.
struct TestSource : SmartBase::Atomic
{
    // Fills 4096 bytes with 'x', waits 50 µs so that a concurrent drop has time to overlap, then
    // adds one to every byte. A finished load therefore leaves every byte 'y', while a partial one
    // leaves some 'x'; DeployObject checks for this.
    bool Load()
    {
        bytes.assign(4096, 'x');
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        for (char& byte : bytes)
            byte = static_cast<char>(byte + 1);
        return true;
    }
    std::vector<char> bytes;
};

// Runs TestSource::Load as a loader task and finishes with its result. It holds its own reference
// to the source, so the source outlives the instance dropping it mid-load.
class TestLoadTask : public Resources::BaseTask
{
  public:
    explicit TestLoadTask(boost::intrusive_ptr<TestSource> source) : m_source(std::move(source))
    {
    }
    void Execute(Resources::TaskSet&) override
    {
        Finish(m_source->Load());
    }

  private:
    boost::intrusive_ptr<TestSource> m_source;
};

struct Steps
{
    bool viaLoader = false; // the request step hands a TestLoadTask to the loader
    // Each flag is the result the matching step returns; setting one false makes that step fail,
    // and for request, deploy and discard it also skips that step's side effects.
    bool check = true;
    bool request = true;
    bool load = true;
    bool deploy = true;
    bool discard = true;
    // How many requests the plain request step attaches to the context per call; ignored on the
    // loader path.
    int requestsPerAcquire = 1;
    std::vector<Resources::RequestPtr> requests; // made by the request step, for the test to complete
    // Call counts keyed "check", "request", "load", "deploy", "discard" and "complete", one
    // increment per invocation.
    std::map<std::string, int> calls;
};

inline Steps& TheSteps()
{
    // One record shared by every TestHandler instantiation, whatever its TypeId.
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
    // Clears the object, the source flag and the file reference, so the instance reads as not
    // ready afterwards.
    void Reset() override
    {
        object.reset();
        source = false;
        file.reset();
    }
    void UpdateReady() override
    {
        // Ready exactly when the deploy step has created an object.
        SetReady(object != nullptr);
    }

    std::unique_ptr<int> object; // the runtime object a typed getter hands out
    // Set by a successful load or a completed request with a result; cleared by a successful
    // discard.
    bool source = false;
    boost::intrusive_ptr<TestSource> file; // only dropped on reset: a worker may still be filling it
};

struct TestLibraryInstance : Resources::Instance, Resources::LibraryScope
{
    Resources::ResourceId LibraryId() const override
    {
        // A library's id is the id of the resource that owns this instance.
        return Owner();
    }
    void Reset() override
    {
        // Resetting a library releases the members it tracks through LibraryScope.
        ReleaseMembers();
    }
    void UpdateReady() override
    {
        SetReady(true);
    }
};

template <int TypeId> class TestHandler : public Resources::GenericHandler<TypeId>
{
  public:
    explicit TestHandler(const char* name) : Resources::GenericHandler<TypeId>(Name(name))
    {
    }

    void CloneHeader(Resources::HeaderPtr& out, const Resources::HeaderPtr& base) override
    {
        out = new TestHeader(static_cast<const TestHeader&>(*base));
    }
    void CreateHeader(Resources::HeaderPtr& out) override
    {
        out = new TestHeader(TypeId);
    }
    void CreateInstance(Resources::InstancePtr& out) override
    {
        // Type 2 gets the library instance. InstanceOf then returns null for it, so every step
        // skips its instance work for libraries.
        if (TypeId == 2)
            out = new TestLibraryInstance();
        else
            out = new TestInstance();
    }

    Resources::Handler::CheckStepFn CheckStep() const override
    {
        return &Check;
    }
    Resources::Handler::EntityStepFn RequestStep() const override
    {
        return &Request;
    }
    Resources::Handler::EntityStepFn LoadStep() const override
    {
        return &Load;
    }
    Resources::Handler::EntityStepFn DiscardStep() const override
    {
        return &Discard;
    }
    Resources::Handler::EntityStepFn DeployStep() const override
    {
        return &DeployObject;
    }
    Resources::Handler::CompleteStepFn CompleteStep() const override
    {
        return &CompleteRequest;
    }

  private:
    static TestInstance* InstanceOf(const Resources::EntityPtr& entity)
    {
        // Null when the entity's instance is not a TestInstance, as for libraries.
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
        if (TheSteps().viaLoader)
        {
            // The source is stored on the instance and also captured by the task, so either side
            // can drop it while the other still holds it.
            boost::intrusive_ptr<TestSource> file(new TestSource());
            InstanceOf(entity)->file = file;
            boost::intrusive_ptr<TestLoadTask> task(new TestLoadTask(file));
            Resources::RequestPtr request(new Resources::Request());
            // The request is tied to the task and added to the entity's context; the step reports
            // whether the loader accepted the task.
            task->SetRequest(request);
            entity->ContextPart()->AddRequest(request);
            return Resources::Loader::Instance()->Submit(task, true);
        }
        // Plain path: the requests are also kept in Steps so the test can complete them in any
        // order it chooses.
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
        TestInstance* instance = InstanceOf(entity);
        // source mirrors the load flag, so a failed load leaves it false.
        if (instance)
            instance->source = TheSteps().load;
        if (instance && TheSteps().viaLoader)
        {
            // A fresh object: the one a pending asynchronous load fills is not ours to touch.
            instance->file = new TestSource();
            instance->file->Load();
        }
        return TheSteps().load;
    }
    static bool Discard(const Resources::EntityPtr& entity)
    {
        ++TheSteps().calls["discard"];
        // A discard that is set to fail leaves the source flag untouched.
        if (TestInstance* instance = InstanceOf(entity); instance && TheSteps().discard)
            instance->source = false;
        return TheSteps().discard;
    }
    static bool DeployObject(const Resources::EntityPtr& entity)
    {
        ++TheSteps().calls["deploy"];
        if (!TheSteps().deploy)
            return false;
        TestInstance* instance = InstanceOf(entity);
        if (!instance)
            return true;
        if (TheSteps().viaLoader &&
            (!instance->file || instance->file->bytes.size() != 4096 || instance->file->bytes[0] != 'y'))
            return false; // the loaded bytes must be complete by now
        // The object holds the entity's id, so a test can tell which resource a getter returned.
        instance->object = std::make_unique<int>(static_cast<int>(entity->Id()));
        return true;
    }
    static void CompleteRequest(const Resources::EntityPtr& entity, const Resources::RequestPtr& request)
    {
        ++TheSteps().calls["complete"];
        // Only a request that reports a result marks the source loaded; a null request or an empty
        // result changes nothing.
        if (TestInstance* instance = InstanceOf(entity); instance && request && request->Result())
            instance->source = true;
    }
};

/// Fills the type table and registers test handlers for resource (0), library (2), texture (3) and sprite (8).
inline void RegisterTestHandlers()
{
    // Resets the flags and counts before registration, so nothing set by a previous test carries
    // over.
    TheSteps() = Steps();
    Resources::InitTypeTable();
    Resources::RegisterHandler(new TestHandler<0>("resource"));
    Resources::RegisterHandler(new TestHandler<2>("library"));
    Resources::RegisterHandler(new TestHandler<3>("texture"));
    Resources::RegisterHandler(new TestHandler<8>("sprite"));
}

inline void ShutdownTestHandlers()
{
    // The manager is shut down while the handlers are still registered; Steps is then reset so the
    // next test starts clean.
    Resources::Shutdown();
    Resources::UnregisterHandlers();
    TheSteps() = Steps();
}

} // namespace TestResources
