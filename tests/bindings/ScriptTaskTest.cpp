/*
 * Tests Lua classes derived from ScriptTask or ScriptTaskTrace when they are registered as engine
 * tasks. It covers the bound default methods, the trace hook, how one failing call ends only its
 * own task, when ownership passes from script to engine, and how tasks stop when the script state
 * is purged, reset or destroyed. SetUp defines the Logged class in each fresh state. Tests drive
 * the manager with Tick and read the results through the log, liveness flags and controller
 * counts.
 */
#include "TaskBindingsFixture.h"

#include "bindings/CLuaScriptTask.h"
#include "bindings/CLuaScriptTaskTrace.h"
#include "tasks/CQueueTaskManager.h"

#include <string>
#include <vector>

namespace
{

// Logged also logs its exit and purges the state at its `purgeAt`-th update.
constexpr const char* kLogged = R"(
class 'Logged' (ScriptTask)
function Logged:__init(label, purgeAt)
    ScriptTask.__init(self)
    self.label = label
    self.purgeAt = purgeAt or 0
    self.updates = 0
end
function Logged:Update(dt)
    self.updates = self.updates + 1
    log(self.label .. ' update ' .. self.updates)
    if self.updates == self.purgeAt then system.purge() end
end
function Logged:OnExit() log(self.label .. ' exit') end
)";

class ScriptTaskTest : public TaskBindingsFixture
{
  protected:
    // The Logged definition is run after the base fixture's setup, and the log is then cleared so
    // each test sees only its own lines.
    void SetUp() override
    {
        TaskBindingsFixture::SetUp();
        ASSERT_TRUE(Run(kLogged)) << m_error;
        m_log.Clear();
    }
};

TEST_F(ScriptTaskTest, AClassDefiningOnlyUpdateRunsOnTheDefaults)
{
    // "early" finished before it was registered: entry clears the flag.
    ASSERT_TRUE(Run("plain = Counter('plain', 3)\n"
                    "early = Counter('early', 3) early.finished = true\n"
                    "assert(RegisterTask(plain)) assert(RegisterTask(early))"))
        << m_error;
    EXPECT_EQ("ScriptTask", Eval("plain.type"));
    // The flag taken on the next line is read before the third tick, so it can still be checked
    // after the task is destroyed.
    Tick(2);
    EXPECT_TRUE(IsRunning("plain"));
    EXPECT_TRUE(IsRunning("early"));
    EXPECT_EQ("false", Eval("plain.finished"));
    const LivenessFlagPtr plain = FlagOf("plain");
    Tick();
    EXPECT_FALSE(plain->IsAlive()) << "exited and destroyed at the end of the third tick";
    // "early" was removed along with "plain" after its third update, even though it was marked
    // finished before it was registered.
    EXPECT_EQ(nullptr, TaskOf("early"));
    // Two more ticks add no lines, since both tasks have already ended.
    Tick(2);
    EXPECT_EQ((std::vector<std::string>{"plain update 1", "early update 1", "plain update 2", "early update 2",
                                        "plain update 3", "early update 3"}),
              ScriptLog());
    EXPECT_EQ("3", Eval("plain.updates")) << "the script object outlives its engine object";
    // Calling an engine method on the script object whose engine object has gone raises the
    // destroyed-object message instead of reaching a dead pointer.
    EXPECT_EQ(LuaBinding::kDestroyedObjectMessage, ErrorOf("plain:GetName()"));

    // The bound defaults, called from script.
    ASSERT_TRUE(Run("local t = Counter('t')\n"
                    "assert(not t:IsFinished()) t:SetFinished(true) assert(t:GetFinished() and t:IsFinished())\n"
                    "t:OnEntry() assert(not t.finished) t:Update(1) t:OnExit()\n"
                    "assert(ScriptTask().finished == false)"))
        << m_error;
    // Calling the defaults by hand logged no script error.
    EXPECT_TRUE(Logged("script", LOG_ERROR).empty());
    // A dot written for a colon calls a default without its object: a script error, not a null object.
    for (const char* call :
         {"ScriptTask.IsFinished(nil)", "ScriptTask.OnEntry()", "ScriptTask.Update(nil, 1)", "ScriptTask.OnExit(nil)",
          "ScriptTaskTrace.Trace(nil, 'Update')", "local t = Counter('t') t.IsFinished()"})
    {
        SCOPED_TRACE(call);
        // Each call lacks a usable self, so the binding reports that no overload matches.
        EXPECT_NE(std::string::npos, ErrorOf(call).find("No matching overload found"));
    }
    // Constructors called by hand: on a value that is no script object luabind would write through a null
    // object, on a built task build a second one over it.
    for (const char* call : {"ScriptTask.__init(5)", "ScriptTaskTrace.__init({})", "QueueTaskManager.__init(1)",
                             "ParallelTaskManager.__init('x')", "AdvancedTaskManager.__init(true)"})
    {
        SCOPED_TRACE(call);
        // Each constructor is given a value that is not a script object of its class, and each is
        // refused with the same message.
        EXPECT_EQ("Attempt to initialise a value that is not a script object", ErrorOf(call));
    }
    // Initialising again over a built manager or task is refused.
    EXPECT_EQ("Attempt to initialise an object that is built already",
              ErrorOf("local q = QueueTaskManager() QueueTaskManager.__init(q)"));
    EXPECT_EQ("Attempt to initialise an object that is built already",
              ErrorOf("local t = Counter('t') ScriptTask.__init(t)"));
}

TEST_F(ScriptTaskTest, TracedTasksTraceEveryStepButIsFinished)
{
    ASSERT_TRUE(Run(R"(
steps = {}
local function note(text) steps[#steps + 1] = text end
class 'Traced' (ScriptTaskTrace)
function Traced:__init() ScriptTaskTrace.__init(self) self.updates = 0 end
function Traced:Trace(step) note('Trace(' .. step .. ')') end
function Traced:OnEntry() note('OnEntry') end
function Traced:Update(dt) note('Update') self.updates = self.updates + 1 self.finished = self.updates == 2 end
function Traced:IsFinished() note('IsFinished') return self.finished end
function Traced:OnExit() note('OnExit') end
class 'Quiet' (ScriptTaskTrace)
function Quiet:__init() ScriptTaskTrace.__init(self) end
function Quiet:Update(dt) self:SetFinished(true) end
traced, quiet = Traced(), Quiet()
assert(RegisterTask(traced)) assert(RegisterTask(quiet))
)")) << m_error;
    // A ScriptTaskTrace reports the type name TraceScriptTask.
    EXPECT_EQ("TraceScriptTask", Eval("traced:GetType()"));
    // The expected sequence shows Trace before OnEntry, each Update and OnExit, but never before
    // IsFinished. The task finishes after its second Update.
    Tick(3);
    EXPECT_EQ("Trace(OnEntry) OnEntry Trace(Update) Update IsFinished Trace(Update) Update IsFinished Trace(OnExit) "
              "OnExit",
              Eval("table.concat(steps, ' ')"));
    EXPECT_EQ(nullptr, TaskOf("traced"));
    // Quiet finishes through SetFinished and the default IsFinished.
    EXPECT_EQ(nullptr, TaskOf("quiet")) << "finished on the defaults";
    EXPECT_TRUE(Logged("script", LOG_ERROR).empty());
}

TEST_F(ScriptTaskTest, AFailingCallEndsOnlyItsTask)
{
    ASSERT_TRUE(Run(R"(
class 'Raising' (Logged)
function Raising:__init() Logged.__init(self, 'raising') end
function Raising:Update(dt) error('no luck', 0) end
class 'Numeric' (Logged)
function Numeric:__init() Logged.__init(self, 'numeric') end
function Numeric:IsFinished() return 1 end
class 'Silent' (Logged)
function Silent:__init() Logged.__init(self, 'silent') end
function Silent:IsFinished() end
class 'NotAFunction' (Logged)
function NotAFunction:__init() Logged.__init(self, 'not a function') end
NotAFunction.Update = 42
class 'FailingExit' (Logged)
function FailingExit:__init() Logged.__init(self, 'failing exit') end
function FailingExit:Update(dt) self.finished = true end
function FailingExit:OnExit() log('failing exit exit') error('exit fails', 0) end
class 'FailingTrace' (ScriptTaskTrace)
function FailingTrace:__init() ScriptTaskTrace.__init(self) end
function FailingTrace:Trace(step) if step == 'Update' then error('trace fails', 0) end end
function FailingTrace:Update(dt) log('failing trace update') end
function FailingTrace:OnExit() log('failing trace exit') end
healthy = Logged('healthy')
for _, task in ipairs({Raising(), Numeric(), Silent(), NotAFunction(), FailingExit(), FailingTrace(), healthy}) do
    assert(RegisterTask(task))
end
)")) << m_error;
    // Two ticks are enough for every faulty task to hit its failing call and be exited.
    Tick(2);
    // Only the healthy task's controller is left.
    EXPECT_EQ(1u, m_manager->GetControllers().size());
    EXPECT_TRUE(IsRunning("healthy"));
    // Each ended after its failing call and was exited (the manager stops the tasks of a tick newest first); the
    // healthy task went on.
    EXPECT_EQ((std::vector<std::string>{"numeric update 1", "silent update 1", "healthy update 1", "failing trace exit",
                                        "failing exit exit", "not a function exit", "silent exit", "numeric exit",
                                        "raising exit", "healthy update 2"}),
              ScriptLog());
    const std::vector<std::string> errors = Logged("script", LOG_ERROR);
    // There is one error for each of the six faulty tasks, in the order they were registered.
    ASSERT_EQ(6u, errors.size());
    // Each error must begin with start and contain part somewhere in it.
    const struct
    {
        const char* start;
        const char* part;
    } expected[] = {{"'Update' error: ", "no luck"},
                    {"'IsFinished' error: ", "unexpected number result"},
                    {"'IsFinished' error: ", "unexpected nil result"},
                    {"'Update' error: ", "attempt to call a number value"},
                    {"'Trace' error: ", "trace fails"},
                    {"'OnExit' error: ", "exit fails"}};
    for (size_t i = 0; i < errors.size(); ++i)
    {
        SCOPED_TRACE(errors[i]);
        EXPECT_EQ(0u, errors[i].find(expected[i].start));
        EXPECT_NE(std::string::npos, errors[i].find(expected[i].part));
    }
}

TEST_F(ScriptTaskTest, AScriptCallThatDestroysItsOwnTaskEndsTheStep)
{
    // Removed between ticks, each task exits at once; its exit clears the manager removing it, which destroys it
    // in the middle of the step.
    ASSERT_TRUE(Run(R"(
class 'Clearing' (ScriptTaskTrace)
function Clearing:__init(label, manager) ScriptTaskTrace.__init(self) self.label, self.manager = label, manager end
function Clearing:Trace(step)
    log(self.label .. ' ' .. step)
    if step == 'OnExit' and self.label ~= 'plain' then self.manager:Clear() end
end
function Clearing:OnExit()
    log(self.label .. ' exit')
    if self.label == 'plain' then self.manager:Clear() end
end
queue, advanced, parallel = QueueTaskManager(), AdvancedTaskManager(), ParallelTaskManager()
inQueue, inAdvanced, plain = Clearing('queued', queue), Clearing('advanced', advanced), Clearing('plain', parallel)
queue:AddTask(inQueue) advanced:AddTask(inAdvanced) parallel:AddTask(plain)
RegisterTask(queue) RegisterTask(advanced) RegisterTask(parallel)
)")) << m_error;
    // A first tick enters all three trees before anything is removed.
    Tick();
    // The flags are taken while the tasks live, so they can be checked after RemoveTask destroys
    // them.
    const LivenessFlagPtr flags[] = {FlagOf("inQueue"), FlagOf("inAdvanced"), FlagOf("plain")};
    m_log.Clear();
    // Queued and advanced clear their manager in Trace('OnExit'), so their OnExit bodies never
    // run. Plain clears its manager inside OnExit, after logging "plain exit".
    ASSERT_TRUE(Run("assert(queue:RemoveTask(inQueue)) assert(advanced:RemoveTask(inAdvanced))\n"
                    "assert(parallel:RemoveTask(plain))"))
        << m_error;
    for (const LivenessFlagPtr& flag : flags)
        EXPECT_FALSE(flag->IsAlive());
    EXPECT_EQ((std::vector<std::string>{"queued OnExit", "advanced OnExit", "plain OnExit", "plain exit"}),
              ScriptLog());
    // Destroying a task while its own call is running ended that step without a script error.
    EXPECT_TRUE(Logged("script", LOG_ERROR).empty());
}

TEST_F(ScriptTaskTest, OwnershipMovesOnlyWhenTheEngineTakesTheTask)
{
    // Refused while registration is blocked: the task stays usable and is collected with its script object.
    m_manager->RaiseRegistrationBlock();
    ASSERT_TRUE(Run("refused = Counter('refused', 1)\n"
                    "assert(RegisterTask(refused) == false)\n"
                    "refused:SetName('still mine') refused.finished = true"))
        << m_error;
    EXPECT_EQ("still mine", Eval("refused.name"));
    const LivenessFlagPtr refused = FlagOf("refused");
    // Dropping the only script reference and collecting twice destroys the refused task.
    m_manager->LowerRegistrationBlock();
    ASSERT_TRUE(Run("refused = nil collectgarbage() collectgarbage()"));
    EXPECT_FALSE(refused->IsAlive());

    // Refused as already running, and as held by another runner; self refused by its own manager.
    ASSERT_TRUE(Run("twice = Counter('twice')\n"
                    "assert(RegisterTask(twice)) assert(RegisterTask(twice) == false)\n"
                    "queue, held = QueueTaskManager(), Counter('held')\n"
                    "assert(queue:AddTask(held)) assert(RegisterTask(held) == false)\n"
                    "assert(queue:AddTask(queue) == false)"))
        << m_error;
    // Only "twice" was taken. The second registration of "twice", the registration of "held" and
    // the self-add of the queue were all refused.
    EXPECT_EQ(1u, m_manager->GetControllers().size());
    const LivenessFlagPtr queue = FlagOf("queue");
    const LivenessFlagPtr held = FlagOf("held");
    // The queue was never registered, so collecting it destroys both the queue and the child it
    // holds.
    ASSERT_TRUE(Run("queue, held = nil, nil collectgarbage() collectgarbage()"));
    EXPECT_FALSE(queue->IsAlive()) << "the queue stayed the script's";
    EXPECT_FALSE(held->IsAlive()) << "the queue's child went with it";

    // Taken: the script object lives on with the engine object although the script dropped it.
    ASSERT_TRUE(Run("assert(RegisterTask(Counter('kept', 3))) collectgarbage() collectgarbage()"));
    // "kept" runs three updates although the script dropped it. "twice" keeps running, and ends
    // this test still registered.
    Tick(4);
    EXPECT_EQ((std::vector<std::string>{"twice update 1", "kept update 1", "twice update 2", "kept update 2",
                                        "twice update 3", "kept update 3", "twice update 4"}),
              ScriptLog());
    // After "kept" finishes, the single controller left is the one for "twice".
    EXPECT_EQ(1u, m_manager->GetControllers().size());
}

TEST_F(ScriptTaskTest, APurgeDuringATickStopsScriptTasksInTheStateTheyRanIn)
{
    // A tree the game started (not the script's) with a script task in it.
    auto* gameQueue = new CQueueTaskManager();
    gameQueue->SetUnfinishedMode(true);
    ASSERT_TRUE(m_manager->AddTask(gameQueue));
    // The game's queue is exposed through Borrow, so it stays the game's tree and not the
    // script's.
    luabind::globals(State())["gameQueue"] = LuaBinding::Borrow(gameQueue);
    ASSERT_TRUE(Run("local inner = Logged('inner') inner.name = Name('inner') assert(gameQueue:AddTask(inner))\n"
                    "purging, other = Logged('purging', 2), Logged('other')\n"
                    "assert(RegisterTask(purging)) assert(RegisterTask(other))"))
        << m_error;
    // The state generation changes when a purge replaces the script state.
    const uint64_t oldState = m_system->GetStateGeneration();
    // Purging calls system.purge during its second update. The tick still finishes, and then other
    // and purging exit in the old state, newest first. Inner is not exited and stays in the game's
    // queue.
    Tick(2);
    // The purge waited for the end of the tick; the script's tasks were exited in the old state, the game's tree
    // kept its task, which no longer calls script.
    EXPECT_NE(oldState, m_system->GetStateGeneration());
    EXPECT_EQ((std::vector<std::string>{"inner update 1", "purging update 1", "other update 1", "inner update 2",
                                        "purging update 2", "other update 2", "other exit", "purging exit"}),
              ScriptLog());
    ASSERT_EQ(1u, m_manager->GetControllers().size());
    ASSERT_EQ(1u, gameQueue->GetTasks().size());
    // The new state never sees the old state's script object.
    luabind::globals(State())["gameQueue"] = LuaBinding::Borrow(gameQueue);
    // Inner's script object belonged to the old state and cannot be found from the new one.
    EXPECT_EQ("nil", Eval("gameQueue:FindTask('inner')"));
    Tick();
    EXPECT_TRUE(gameQueue->GetTasks().empty()) << "finished without calling script, exited silently";
    // Inner finished without adding a log line, leaving the count at 8.
    EXPECT_EQ(8u, ScriptLog().size());
    EXPECT_TRUE(Logged("script", LOG_ERROR).empty());

    // The new state has the modules; a reset at rest (here a direct one) exits the script's tasks at once.
    ASSERT_TRUE(Run(kLogged)) << m_error;
    ASSERT_TRUE(Run("assert(RegisterTask(Logged('later')))")) << m_error;
    // A direct Reset with no tick running exits the script's registered tasks at once.
    m_system->Reset();
    EXPECT_EQ("later exit", ScriptLog().back());
    EXPECT_TRUE(m_manager->GetControllers().size() == 1) << "only the game's queue";
}

TEST_F(ScriptTaskTest, AResetAskedForWhileTasksExitIsTheResetUnderWay)
{
    ASSERT_TRUE(Run("class 'PurgingExit' (Logged)\n"
                    "function PurgingExit:__init(label) Logged.__init(self, label) end\n"
                    "function PurgingExit:OnExit() log('purging exit') system.purge() end\n"
                    "assert(RegisterTask(PurgingExit('p'))) assert(RegisterTask(Logged('q')))"))
        << m_error;
    const uint64_t oldState = m_system->GetStateGeneration();
    // Reset exits q and then p, newest first. p's OnExit asks for a purge while the reset is under
    // way, and that purge counts as the same reset.
    m_system->Reset();
    const uint64_t newState = m_system->GetStateGeneration();
    EXPECT_EQ(oldState + 1, newState) << "one reset";
    EXPECT_EQ((std::vector<std::string>{"q exit", "purging exit"}), ScriptLog());
    EXPECT_TRUE(m_manager->GetControllers().empty());
    // No second reset is left pending after the first.
    EXPECT_FALSE(m_system->IsResetPending());
    // The single new state has ScriptTask bound.
    ASSERT_TRUE(Run("assert(ScriptTask ~= nil)"));
    EXPECT_EQ(newState, m_system->GetStateGeneration()) << "no second reset followed";
}

TEST_F(ScriptTaskTest, DestroyingTheScriptSystemStopsScriptTasksFirst)
{
    ASSERT_TRUE(Run("assert(RegisterTask(Logged('last')))")) << m_error;
    Tick();
    // Destroying the system exits the script's tasks before the state goes.
    CLuaScriptSystem::DestroyInstance();
    EXPECT_EQ("last exit", ScriptLog().back());
    EXPECT_TRUE(m_manager->GetControllers().empty());
    // A tick with no tasks left runs without touching the destroyed state.
    Tick();
    // m_system is pointed at a fresh instance, since the old pointer refers to the destroyed one.
    m_system = CLuaScriptSystem::Instance();
}

} // namespace
