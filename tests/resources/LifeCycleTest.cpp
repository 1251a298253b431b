/*
 * Drives entities through acquisition, requests, loading, deployment, release and destruction, and
 * checks their status, flags and test instance at each stage. The handlers come from TestResources
 * and record each step they run; switches in TheSteps() make single steps fail or change how many
 * requests an acquisition issues. Each test builds entities with Make and uses Acquire, Deploy,
 * Dispatch, Destroy or the handler's own methods. Tests complete the captured requests by hand, so
 * the order of completions is under their control. SetUp registers the handlers before every test
 * and TearDown shuts them down after it.
 */
#include "TestHandler.h"

#include <gtest/gtest.h>

using namespace Resources;
using TestResources::TestInstance;
using TestResources::TheSteps;

namespace
{

class LifeCycleTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        TestResources::RegisterTestHandlers();
    }
    void TearDown() override
    {
        TestResources::ShutdownTestHandlers();
    }

    // The header flags choose the path: with immediate the load finishes inside Acquire, otherwise
    // the handler issues requests. autoDeploy decides whether a finished load goes on to Ready or
    // stops at Loaded until Deploy is called.
    EntityPtr Make(int type, bool immediate = false, bool autoDeploy = true)
    {
        EntityPtr entity = CreateEntity(type);
        entity->HeaderPart()->immediate = immediate;
        entity->HeaderPart()->autoDeploy = autoDeploy;
        return entity;
    }
    static TestInstance& InstanceOf(const EntityPtr& entity)
    {
        // A reference dynamic_cast throws std::bad_cast if the instance part is not a
        // TestInstance, so a wrong type fails the test instead of being read.
        return dynamic_cast<TestInstance&>(*entity->InstancePart());
    }
    static int Calls(const char* step)
    {
        // Returns the count the test handlers recorded for the named step; tests expect 0 for a
        // step that never ran.
        return TheSteps().calls[step];
    }
};

TEST_F(LifeCycleTest, AsynchronousLoadDeploysWhenItsRequestCompletes)
{
    // The same asynchronous sequence runs twice, once deploying on completion and once stopping at
    // Loaded so that Deploy must be called by hand. Clearing requests each round keeps index 0
    // pointing at this round's request.
    for (bool autoDeploy : {true, false})
    {
        SCOPED_TRACE(autoDeploy);
        TheSteps().requests.clear();
        EntityPtr entity = Make(8, false, autoDeploy);
        EXPECT_EQ(Status::Idle, GetStatus(entity));
        ASSERT_TRUE(Acquire(entity->Id()));
        EXPECT_EQ(Status::Requested, GetStatus(entity));
        EXPECT_TRUE(Acquire(entity->Id())) << "a second acquire starts nothing";
        ASSERT_EQ(1u, TheSteps().requests.size());
        EXPECT_FALSE(Deploy(entity->Id())) << "still requested";

        // Completing the only request successfully ends the acquisition; with autoDeploy the
        // entity goes straight on to Ready.
        TheSteps().requests[0]->Complete(true);
        EXPECT_EQ(autoDeploy ? Status::Ready : Status::Loaded, GetStatus(entity));
        EXPECT_EQ(0u, entity->ContextPart()->Total()) << "the finished acquisition resets the context";
        if (!autoDeploy)
        {
            EXPECT_FALSE(InstanceOf(entity).IsReady());
            EXPECT_TRUE(Deploy(entity->Id()));
        }
        EXPECT_TRUE(entity->Has(EntityFlags::Deployed | EntityFlags::Ready));
        EXPECT_TRUE(InstanceOf(entity).IsReady());
        EXPECT_TRUE(entity->Has(EntityFlags::SourceLoaded)) << "a sprite keeps its source";
    }
}

TEST_F(LifeCycleTest, ImmediateLoadAndSourceDiscard)
{
    // An immediate load finishes inside Acquire without issuing any request, which the zero
    // request count below confirms.
    EntityPtr texture = Make(3, true);
    ASSERT_TRUE(Acquire(texture->Id()));
    EXPECT_EQ(Status::Ready, GetStatus(texture));
    EXPECT_FALSE(texture->Has(EntityFlags::SourceLoaded)) << "a texture drops its source once deployed";
    EXPECT_FALSE(InstanceOf(texture).source);
    EXPECT_EQ(0, Calls("request"));

    EntityPtr raw = Make(0, true);
    ASSERT_TRUE(Acquire(raw->Id()));
    EXPECT_TRUE(raw->Has(EntityFlags::SourceLoaded)) << "a raw resource keeps its source";
    EXPECT_EQ(1, Calls("discard")) << "only the texture discarded";

    // An immediate load without autoDeploy also stops at Loaded, as the asynchronous path does.
    EntityPtr manual = Make(3, true, false);
    ASSERT_TRUE(Acquire(manual->Id()));
    EXPECT_EQ(Status::Loaded, GetStatus(manual));
    EXPECT_TRUE(Deploy(manual->Id()));
    EXPECT_EQ(Status::Ready, GetStatus(manual));
}

TEST_F(LifeCycleTest, ImmediateLoadOvertakesAPendingAsynchronousOne)
{
    EntityPtr entity = Make(8);
    ASSERT_TRUE(Acquire(entity->Id()));
    RequestPtr late = TheSteps().requests.at(0);
    const HandlerPtr& handler = GetHandler(entity->Id());
    // The handler's immediate path runs while the asynchronous request is still open; afterwards
    // the entity's context must no longer listen to that request.
    ASSERT_TRUE(handler->AcquireImmediate(entity));
    EXPECT_EQ(Status::Ready, GetStatus(entity));
    EXPECT_FALSE(late->HasListener(entity->ContextPart().get()));

    // A failing completion of the abandoned request must leave both context counters at zero and
    // run no complete step.
    late->Complete(false);
    EXPECT_EQ(0u, entity->ContextPart()->Failed());
    EXPECT_EQ(0u, entity->ContextPart()->Succeeded());
    EXPECT_EQ(0, Calls("complete"));
    EXPECT_EQ(Status::Ready, GetStatus(entity)) << "the late failure does not reach the entity";
}

TEST_F(LifeCycleTest, AcquisitionWaitsForEveryRequestAndFailsWithAnyOfThem)
{
    // With two requests per acquisition the entity must stay Requested until both report, and a
    // single failure fails the whole acquisition.
    TheSteps().requestsPerAcquire = 2;
    EntityPtr entity = Make(8);
    ASSERT_TRUE(Acquire(entity->Id()));
    ASSERT_EQ(2u, TheSteps().requests.size());
    TheSteps().requests[1]->Complete(false);
    EXPECT_EQ(Status::Requested, GetStatus(entity));
    TheSteps().requests[1]->Complete(true);
    EXPECT_EQ(1u, entity->ContextPart()->Failed()) << "a second completion is ignored";
    TheSteps().requests[0]->Complete(true);
    // The failure takes effect only once the last request has reported, which is why the entity
    // was still Requested after the first failure.
    EXPECT_EQ(Status::Invalid, GetStatus(entity));
    EXPECT_TRUE(entity->Has(EntityFlags::Failed | EntityFlags::SourceLoaded));
    EXPECT_FALSE(entity->Has(EntityFlags::Requested));
    EXPECT_EQ(2, Calls("complete"));
    EXPECT_EQ(0, Calls("deploy"));
}

TEST_F(LifeCycleTest, FailuresMarkTheEntityFailed)
{
    // Each case makes one step fail. For example, in the request-step case the check passes, so
    // Requested is set before the request step fails and stays set.
    const struct
    {
        const char* what;
        bool check, request, load, immediate;
        bool requested; // Requested stays set after the failed step
    } cases[] = {
        {"check, asynchronous", false, true, true, false, false},
        {"request step", true, false, true, false, true},
        {"check, immediate", false, true, true, true, false},
        {"load step", true, true, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TheSteps().check = c.check;
        TheSteps().request = c.request;
        TheSteps().load = c.load;
        EntityPtr entity = Make(8, c.immediate);
        EXPECT_FALSE(Acquire(entity->Id()));
        EXPECT_EQ(Status::Invalid, GetStatus(entity));
        EXPECT_EQ(c.requested, entity->Has(EntityFlags::Requested));
        // Every switch is restored before retrying, so the refusals below come from the Failed
        // state and not from a failing step.
        TheSteps().check = TheSteps().request = TheSteps().load = true;
        const HandlerPtr& handler = GetHandler(entity->Id());
        EXPECT_FALSE(handler->AcquireAsync(entity)) << "a failed entity refuses";
        EXPECT_FALSE(handler->AcquireImmediate(entity));
    }
    // Acquire and Dispatch treat an entity with no header differently: only Dispatch marks it
    // Failed.
    EntityPtr headless = Make(8);
    headless->SetHeader(nullptr);
    EXPECT_FALSE(Acquire(headless->Id()));
    EXPECT_FALSE(headless->Has(EntityFlags::Failed)) << "Acquire leaves a headless entity alone";
    EXPECT_FALSE(Dispatch(headless));
    EXPECT_TRUE(headless->Has(EntityFlags::Failed));
    // kNoResource and a null entity are refused by each entry point.
    EXPECT_FALSE(Acquire(kNoResource));
    EXPECT_FALSE(Deploy(kNoResource));
    EXPECT_FALSE(Dispatch(nullptr));
}

TEST_F(LifeCycleTest, FailedDeployStepLeavesTheEntityReadyButNotDeployed)
{
    // Only the deploy step fails. The status follows the load, so the failure shows only in the
    // missing Deployed flag and in the instance not being ready.
    TheSteps().deploy = false;
    EntityPtr entity = Make(8, true);
    EXPECT_TRUE(Acquire(entity->Id())) << "the load succeeded";
    EXPECT_EQ(Status::Ready, GetStatus(entity));
    EXPECT_FALSE(entity->Has(EntityFlags::Deployed | EntityFlags::Failed));
    EXPECT_FALSE(InstanceOf(entity).IsReady());
}

TEST_F(LifeCycleTest, ReleaseReturnsToIdleAndAllowsAnotherLoad)
{
    EntityPtr entity = Make(8, true);
    ASSERT_TRUE(Acquire(entity->Id()));
    const HandlerPtr& handler = GetHandler(entity->Id());
    // Release clears the instance's object and readiness. Acquiring again then runs the load step
    // a second time, which makes two load calls in all.
    EXPECT_TRUE(handler->Release(entity));
    EXPECT_EQ(Status::Idle, GetStatus(entity));
    EXPECT_FALSE(InstanceOf(entity).IsReady());
    EXPECT_FALSE(InstanceOf(entity).object);
    ASSERT_TRUE(Acquire(entity->Id()));
    EXPECT_EQ(Status::Ready, GetStatus(entity));
    EXPECT_EQ(2, Calls("load"));
}

TEST_F(LifeCycleTest, DispatchAcquiresOnlyWhenAsked)
{
    EntityPtr idle = Make(8);
    // Without autoAcquire, Dispatch succeeds but leaves the entity Idle; with autoAcquire and
    // immediate it brings the entity to Ready in the same call.
    EXPECT_TRUE(Dispatch(idle));
    EXPECT_EQ(Status::Idle, GetStatus(idle));

    EntityPtr automatic = Make(8, true);
    automatic->HeaderPart()->autoAcquire = true;
    EXPECT_TRUE(Dispatch(automatic));
    EXPECT_EQ(Status::Ready, GetStatus(automatic));
}

TEST_F(LifeCycleTest, RequestStepWithoutRequestsCompletesAtOnce)
{
    // With zero requests there is nothing to complete later, so the asynchronous path must finish
    // inside Acquire and reach Ready through the default autoDeploy.
    TheSteps().requestsPerAcquire = 0;
    EntityPtr entity = Make(8);
    ASSERT_TRUE(Acquire(entity->Id()));
    EXPECT_EQ(Status::Ready, GetStatus(entity));
}

TEST_F(LifeCycleTest, CompletionAfterDestroyReachesNoOne)
{
    EntityPtr entity = Make(8);
    ASSERT_TRUE(Acquire(entity->Id()));
    RequestPtr request = TheSteps().requests.at(0);
    // Destroy must unhook the entity's context from the request, so a later completion runs no
    // complete step and the destroyed entity stays Invalid.
    ASSERT_TRUE(Destroy(entity));
    EXPECT_TRUE(request->Listeners().empty());
    request->Complete(true);
    EXPECT_EQ(0, Calls("complete"));
    EXPECT_EQ(Status::Invalid, GetStatus(entity));

    // The index is reused by a new entity; the old request still reaches nothing.
    EntityPtr successor = Make(8);
    // The successor shares the destroyed entity's id yet starts Idle, so the stale completion left
    // nothing behind for the reused slot.
    EXPECT_EQ(entity->Id(), successor->Id());
    EXPECT_EQ(Status::Idle, GetStatus(successor));
}

} // namespace
