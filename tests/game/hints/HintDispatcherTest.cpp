/*
 * Tests one hint dispatcher, "d", on top of the fixture. SetUp defines prototypes that differ only
 * in their dispatch flags (queued, multiple, urgent, blocker, breaker, terminator), plus two of an
 * aliased hint class. Tests then make hints from them under short names, submit them, pump and
 * tick, and compare the category-24 start and finish events with an expected log. Each queue case
 * first clears the dispatcher, the hint map and the trace, so no case sees another's events.
 * Further tests cover lookup by prototype, name or alias, and the cooldown clamps.
 */
#include "HintFixture.h"

#include "core/CParams.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintController.h"
#include "game/hints/CHintFactory.h"
#include "game/hints/CHintManager.h"

#include <cmath>
#include <functional>
#include <map>

using namespace HintTest;

namespace
{

// A hint class with an alias of its own ("alias").
class AliasedHint : public CHint
{
  public:
    void SetParams(const CParams& params) override
    {
        // The base reads its own params first. The alias is set only when an "alias" param of name
        // type is present; otherwise the alias is left as it was.
        CHint::SetParams(params);
        Name alias;
        if (GetTypedParam(params.ToMap(), Name("alias"), alias))
            SetAlias(alias);
    }
};

class HintDispatcherTest : public HintFixture
{
  public:
    void SetUp() override
    {
        HintFixture::SetUp();
        // Prototypes whose "type" param is "aliased" are created through this creator as
        // AliasedHint, so "aliased" gets alias "lamp" and "aliasedUrgent" gets "vase".
        CHintFactory::Instance()->RegisterCreator(Name("aliased"), [] { return new AliasedHint(); });
        // Every prototype goes through Dispatch("d"), so all of them route to the dispatcher added
        // below.
        Define(Def("plain", Dispatch("d") + P("queued", "bool", "true")) +
               Def("single", Dispatch("d") + P("multiple", "bool", "true")) +
               Def("urgent", Dispatch("d") + P("queued", "bool", "true") + P("urgent", "bool", "true")) +
               Def("blocker", Dispatch("d") + P("blocker", "bool", "true")) +
               Def("breaker", Dispatch("d") + P("breaker", "bool", "true")) +
               Def("terminator", Dispatch("d") + P("terminator", "bool", "true")) +
               Def("aliased", Dispatch("d") + P("type", "name", "aliased") + P("queued", "bool", "true") +
                                  P("alias", "name", "lamp")) +
               Def("aliasedUrgent", Dispatch("d") + P("type", "name", "aliased") + P("queued", "bool", "true") +
                                        P("urgent", "bool", "true") + P("alias", "name", "vase")));
        dispatcher = AddDispatcher("d");
    }

    /// A hint of the prototype named `name`, with a controller (its callback shows the requests it got).
    CHintPtr Make(const char* prototype, const char* name)
    {
        // The hint is renamed so the trace shows the test's short names ("8 A"). The controller
        // gives Callback something to read hide and terminate requests from. A second Make under
        // the same name replaces the map entry.
        CHintPtr hint = CreateHintFromProto(*CHintFactory::Instance(), Name(prototype));
        hint->SetName(Name(name));
        CHintManager::Instance()->SetController(hint.get(), CHintControllerPtr(new CHintController()));
        hints[name] = hint;
        return hint;
    }
    CHintCallback& Callback(const char* name)
    {
        // Works only for names made through Make, since it looks up the controller attached there.
        return *CHintManager::Instance()->GetController(hints[name].get())->GetCallback();
    }
    int32_t Submit(const char* prototype, const char* name)
    {
        // Returns the dispatcher's result code: kStarted, kQueued, kDropped or kInvalid.
        return dispatcher->Submit(Make(prototype, name));
    }
    /// Ends the current hint's chain and ticks once.
    void FinishCurrent()
    {
        // Needs a current hint. The tick lets the chain end, which posts "9", and lets the next
        // queued hint start, which posts "8".
        dispatcher->GetCurrent()->SetFinished(true);
        Tick();
    }

    CHintDispatcherPtr dispatcher;
    std::map<std::string, CHintPtr> hints;
};

TEST_F(HintDispatcherTest, QueueRules)
{
    struct Case
    {
        const char* what;
        std::function<void(HintDispatcherTest&)> steps;
        Log starts; // 24:8 and 24:9 in order
    };
    const Case cases[] = {
        {"an urgent hint starts before a normal one queued earlier",
         [](HintDispatcherTest& t) {
             // Nothing is current, so A starts at once; B waits in the normal queue and C in the
             // urgent queue.
             EXPECT_EQ(t.Submit("plain", "A"), CHintDispatcher::kStarted);
             EXPECT_EQ(t.Submit("plain", "B"), CHintDispatcher::kQueued);
             EXPECT_EQ(t.Submit("urgent", "C"), CHintDispatcher::kQueued);
             Pump();
             t.FinishCurrent();
             // The log ends at "8 B" because B is never finished.
             t.FinishCurrent();
         },
         {"8 A", "9 A", "8 C", "9 C", "8 B"}},
        {"a breaker hides a blocker and goes ahead of the urgent queue",
         [](HintDispatcherTest& t) {
             t.Submit("blocker", "X");
             t.Submit("urgent", "U");
             // With blocker X current, the breaker queues and requests a hide on X. Once X
             // finishes, K starts before U, which has been queued as urgent since earlier.
             EXPECT_EQ(t.Submit("breaker", "K"), CHintDispatcher::kQueued);
             EXPECT_TRUE(t.Callback("X").IsHideRequested());
             Pump();
             t.FinishCurrent();
         },
         {"8 X", "9 X", "8 K"}},
        {"a breaker that is not queued is dropped while a non-blocker is current",
         [](HintDispatcherTest& t) {
             t.Submit("plain", "A");
             // Classify only reports a code. K is not submitted by it, so the Submit below is K's
             // first submission.
             EXPECT_EQ(t.dispatcher->Classify(t.Make("breaker", "K")), CHintDispatcher::kStarted);
             EXPECT_EQ(t.dispatcher->Submit(t.hints["K"]), CHintDispatcher::kDropped);
             EXPECT_FALSE(t.Callback("A").IsHideRequested());
             // A prototype flagged "multiple" is dropped as well while A is current.
             EXPECT_EQ(t.Submit("single", "S"), CHintDispatcher::kDropped);
             // Submitting the hint that is already current is invalid, and so is a null hint.
             EXPECT_EQ(t.dispatcher->Submit(t.hints["A"]), CHintDispatcher::kInvalid);
             EXPECT_EQ(t.dispatcher->Submit(nullptr), CHintDispatcher::kInvalid);
         },
         {"8 A"}},
        {"a terminator ends the current hint and starts at once",
         [](HintDispatcherTest& t) {
             t.Submit("plain", "A");
             Pump();
             // The terminator starts at once and asks the current hint to terminate. The log
             // therefore shows "9 A" before "8 T".
             EXPECT_EQ(t.Submit("terminator", "T"), CHintDispatcher::kStarted);
             EXPECT_TRUE(t.Callback("A").IsTerminateRequested());
         },
         {"8 A", "9 A", "8 T"}},
        {"Clear posts 24:9 for the current hint and empties the queues",
         [](HintDispatcherTest& t) {
             t.Submit("plain", "A");
             t.Submit("plain", "B");
             // After Clear, only A's finish is ever posted: B, still queued, never starts.
             t.dispatcher->Clear();
             EXPECT_TRUE(t.dispatcher->GetNormalQueue().empty());
             Pump();
             t.Tick();
         },
         {"8 A", "9 A"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clear plus a tick lets any hint left from the previous case post its finish. Reset then
        // drops the dispatcher's state.
        dispatcher->Clear();
        Tick();
        dispatcher->Reset();
        hints.clear();
        Pump();
        // Throws away every event so far, so only this case's events are compared below.
        Trace();
        c.steps(*this);
        Pump();
        // Keeps only the entries starting with "8 " or "9 ".
        EXPECT_EQ(Trace({"8", "9"}), c.starts);
    }
}

TEST_F(HintDispatcherTest, FindsByPrototypeNameAndAlias)
{
    // A becomes current, B waits in the normal queue, and C waits in the urgent queue because
    // aliasedUrgent is urgent.
    Submit("plain", "A");
    Submit("aliased", "B");
    Submit("aliasedUrgent", "C");
    struct Case
    {
        const char* dispatcher;
        const char* prototype;
        const char* name;
        Hint::Location location;
        const char* found;
    };
    // An empty prototype and name match the current hint. "lamp" and "vase" match by alias.
    // Prototype "aliased" alone finds B in the normal queue. Prototype "plain" with name "B" finds
    // nothing, because B was made from "aliased". An unknown dispatcher "e" also finds nothing.
    const Case cases[] = {
        {"d", "", "", Hint::Location::Current, "A"},         {"d", "", "lamp", Hint::Location::NormalQueue, "B"},
        {"d", "", "vase", Hint::Location::UrgentQueue, "C"}, {"d", "aliased", "", Hint::Location::NormalQueue, "B"},
        {"d", "plain", "B", Hint::Location::NotFound, ""},   {"e", "", "", Hint::Location::NotFound, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.dispatcher) + "/" + c.prototype + "/" + c.name);
        Hint::PhysicalDesc desc;
        desc.dispatcher = Name(c.dispatcher);
        desc.prototype = Name(c.prototype);
        desc.name = Name(c.name);
        // Find returns whether it found a hint and fills desc.location and desc.hint in either
        // case.
        EXPECT_EQ(dispatcher->Find(desc), *c.found != 0);
        EXPECT_EQ(desc.location, c.location);
        EXPECT_EQ(desc.hint.get(), *c.found ? hints[c.found].get() : nullptr);
    }
}

TEST_F(HintDispatcherTest, CooldownsRefuseRequestsUntilTheyRunOut)
{
    dispatcher->Reset();
    Pump();
    EXPECT_TRUE(Trace().empty()) << "a reset without a cooldown posts nothing";

    // A zero cooldown is raised to 0.001 s, which the "1 d 0.001" event shows. A request while
    // cooling is refused.
    dispatcher->StartCooldown(0.0f);
    EXPECT_FALSE(dispatcher->RequestHint());
    Pump();
    EXPECT_EQ(Trace(), (Log{"1 d 0.001", "3 d", "4 d"}));
    // 0.0004 s is short of 0.001 s, so the cooldown is still running. The next tick brings the
    // total to 0.0014 s, which ends it and posts "2 d".
    Tick(0.0004f);
    EXPECT_TRUE(dispatcher->IsCooling());
    Tick(0.001f);
    EXPECT_FALSE(dispatcher->IsCooling());
    EXPECT_EQ(Trace(), (Log{"2 d"}));
    EXPECT_TRUE(dispatcher->RequestHint());
    Pump();
    EXPECT_EQ(Trace(), (Log{"0 d", "4 d"})) << "asked, and no default prototype to give";

    dispatcher->StartCooldown(5000.0f);
    // A cooldown above 3600 s is clamped to 3600.
    EXPECT_EQ(dispatcher->GetCooldown(), 3600.0f);
    dispatcher->StartCooldown(3.0f);
    Pump();
    // Only the events of the first start appear; starting a cooldown while one runs posts nothing.
    EXPECT_EQ(Trace(), (Log{"1 d 3600", "3 d"})) << "a running cooldown is replaced without events";

    // Not a number runs as the shortest cooldown: it would never count down, and every request be refused.
    dispatcher->Reset();
    Pump();
    Trace();
    dispatcher->StartCooldown(std::nanf(""));
    EXPECT_EQ(dispatcher->GetCooldown(), 0.001f);
    Tick(0.002f);
    EXPECT_FALSE(dispatcher->IsCooling());
    EXPECT_TRUE(dispatcher->RequestHint());
}

} // namespace
