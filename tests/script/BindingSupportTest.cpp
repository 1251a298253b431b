/*
 * Checks how engine objects cross into Lua through the LuaBinding helpers and luabind.
 * RegisterProbes binds a few probe classes, a script-overridable Calculator and some free
 * functions as the task-class module, and SetUp installs it before resetting the script system so
 * each test starts from a state with those bindings. Tests lend engine objects to scripts with
 * Borrow and delete them behind the script's back, let scripts create objects and hand them over
 * through adopt or ReleaseToEngine, call script overrides from the engine, and probe integer
 * conversion limits. The static alive counters and the kept pointers are shared by all tests, so
 * TearDown empties the pointers and expects both counters back at zero.
 */
#include "ScriptFixture.h"

#include <luabind/adopt_policy.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// An engine class without a count: its holder learns of its destruction through the liveness flag.
struct Probe : LivenessTracked
{
    // Counting in the constructor and destructor lets tests see whether a script-owned probe was
    // deleted, and whether it was deleted only once.
    explicit Probe(int initial) : value(initial)
    {
        ++s_alive;
    }
    // Virtual so that deleting a DerivedProbe through a Probe pointer, as unique_ptr<Probe> does,
    // runs both destructors and decrements s_alive exactly once.
    virtual ~Probe()
    {
        --s_alive;
    }
    int Value() const
    {
        return value;
    }

    // Public so def_readwrite can expose it as the script property "value" and ProbeAdd can change
    // it directly.
    int value;
    // Shared by Probe and DerivedProbe; TearDown requires it to be zero after the state and the
    // kept pointers are gone.
    static inline int s_alive = 0;
};

struct DerivedProbe : Probe
{
    // The fixed 8 gives known results: Value 8, Twice 16.
    DerivedProbe() : Probe(8)
    {
    }
    int Twice() const
    {
        return 2 * value;
    }
};

// A counted engine class: the script's reference keeps it alive.
struct CountedProbe : SmartBase::Simple
{
    CountedProbe()
    {
        ++s_alive;
    }
    ~CountedProbe() override
    {
        --s_alive;
    }
    int Value() const
    {
        return 5;
    }
    static inline int s_alive = 0;
};

// An engine class with a virtual that script classes override.
struct Calculator : LivenessTracked
{
    virtual ~Calculator() = default;
    // The base body returns its argument, so a script class without its own Compute, such as
    // Plain, answers 4 for 4.
    virtual int Compute(int x)
    {
        return x;
    }
};

struct CalculatorWrapper : Calculator, luabind::wrap_base
{
    // CallMethodFor runs the script's Compute and reports failure instead of throwing; a script
    // error or a result that does not convert to int makes this return -1, and the tests find the
    // reason in the "script" error log.
    int Compute(int x) override
    {
        int result = -1;
        return LuaBinding::CallMethodFor(result, *this, "Compute", x) ? result : -1;
    }
    // The qualified call skips virtual dispatch, so the base body runs even when self is a
    // CalculatorWrapper.
    static int DefaultCompute(Calculator* self, int x)
    {
        return self->Calculator::Compute(x);
    }
};

// Engine-side owner of probes the engine has taken over; resetting it deletes them.
std::unique_ptr<Probe> s_kept;

/// An engine function that takes over a script-made object.
void Keep(Probe* probe)
{
    // The adopt(_1) policy on the Keep binding takes ownership away from the script object, so
    // this unique_ptr is the only deleter.
    s_kept.reset(probe);
}

// Owner of handed-over calculators; TearDown resets it first, while the script state still exists.
std::unique_ptr<Calculator> s_keptCalculator;

/// Engine functions that may refuse: the object is handed over only when accepted.
bool KeepIfEven(const luabind::object& value)
{
    // Yields null when the value is no live Probe. On refusal nothing is released, so the script
    // keeps the object and collects it, e.g. Probe(3) is odd, returns false and leaves s_alive at
    // 0.
    Probe* probe = LuaBinding::ObjectPointer<Probe>(value);
    if (!probe || probe->Value() % 2 != 0)
        return false;
    // The engine takes the pointer before the script object gives it up; releasing only on
    // acceptance is what keeps refused objects with the script.
    s_kept.reset(probe);
    LuaBinding::ReleaseToEngine(value, probe);
    return true;
}

void KeepCalculator(const luabind::object& value)
{
    // For a script class such as Tripling, the test expects the override to keep answering after
    // the script's reference is gone and collected.
    Calculator* calculator = LuaBinding::ObjectPointer<Calculator>(value);
    s_keptCalculator.reset(calculator);
    LuaBinding::ReleaseToEngine(value, calculator);
}

int Read(const Probe* probe)
{
    // A null pointer reads as -1; a destroyed probe never gets here, as its argument conversion
    // raises the destroyed-object error first.
    return probe ? probe->Value() : -1;
}

std::string ProbeText(const Probe& probe)
{
    // Bound as __tostring: a probe of 4 prints "probe 4".
    return "probe " + std::to_string(probe.Value());
}

bool ProbesEqual(const Probe& a, const Probe& b)
{
    // Bound as __eq, so two distinct probes with the same value compare equal.
    return a.Value() == b.Value();
}

int ProbeMinus(const Probe& a, int b)
{
    // Bound as __sub with a number on the right: a probe of 4 minus 1 gives 3.
    return a.Value() - b;
}

void ProbeAdd(Probe& probe, int amount)
{
    // Bound as the method Add; its int argument passes the checked conversion first, so Add(1.5)
    // is refused and value stays as it was.
    probe.value += amount;
}

// Each integer type as an engine function reads it, given back to the script.
template <class T> T Echo(T value)
{
    // One instantiation per integer width; what comes back, or the error raised, shows where each
    // conversion draws its range.
    return value;
}
// Takes a const reference so conversion into reference parameters is checked as well.
int32_t EchoReference(const int32_t& value)
{
    return value;
}

// Every class uses ObjectRef as its holder: the tests show that for tracked classes a deleted
// object makes later script use fail, while a counted CountedProbe stays alive as long as the
// script holds it. Calculator is bound with CalculatorWrapper so script classes can derive from it
// and override Compute, with DefaultCompute answering when they do not. Calculator defines no
// operators, so luabind's defaults answer for it.
void RegisterProbes(lua_State* state)
{
    using LuaBinding::ObjectRef;
    luabind::module(state)[luabind::class_<Probe, ObjectRef<Probe>>("Probe")
                               .def(luabind::constructor<int>())
                               .def("Value", &Probe::Value)
                               .def("__tostring", &ProbeText)
                               .def("__eq", &ProbesEqual)
                               .def("__sub", &ProbeMinus)
                               .def("Add", &ProbeAdd)
                               .def_readwrite("value", &Probe::value),
                           luabind::class_<DerivedProbe, luabind::bases<Probe>, ObjectRef<DerivedProbe>>("DerivedProbe")
                               .def(luabind::constructor<>())
                               .def("Twice", &DerivedProbe::Twice),
                           luabind::class_<CountedProbe, ObjectRef<CountedProbe>>("CountedProbe")
                               .def(luabind::constructor<>())
                               .def("Value", &CountedProbe::Value),
                           luabind::class_<Calculator, CalculatorWrapper, ObjectRef<Calculator>>("Calculator")
                               .def(luabind::constructor<>())
                               .def("Compute", &Calculator::Compute, &CalculatorWrapper::DefaultCompute),
                           luabind::def("Keep", &Keep, luabind::adopt(_1)), luabind::def("KeepIfEven", &KeepIfEven),
                           luabind::def("KeepCalculator", &KeepCalculator), luabind::def("Read", &Read),
                           luabind::def("EchoInt", &Echo<int32_t>), luabind::def("EchoUnsigned", &Echo<uint32_t>),
                           luabind::def("EchoShort", &Echo<int16_t>), luabind::def("EchoByte", &Echo<uint8_t>),
                           luabind::def("EchoWide", &Echo<int64_t>), luabind::def("EchoUnsignedWide", &Echo<uint64_t>),
                           luabind::def("EchoReference", &EchoReference)];
}

class BindingSupportTest : public ScriptFixture
{
  protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        // The registration is set before Reset so the state that Reset builds contains these
        // bindings.
        ScriptModules::SetRegistration(ScriptModule::TaskClass, &RegisterProbes);
        m_system->Reset();
    }
    // The calculator goes before the fixture tears down the state, the probes after it; only then
    // can the counters show that every object was deleted.
    void TearDown() override
    {
        s_keptCalculator.reset();
        ScriptFixture::TearDown();
        s_kept.reset();
        EXPECT_EQ(0, Probe::s_alive) << "script-owned objects die with their script objects";
        EXPECT_EQ(0, CountedProbe::s_alive);
    }

    /// The error a statement raises, or "no error".
    std::string ErrorOf(const std::string& statement)
    {
        // After a failed Run, m_error holds the message of the statement's error.
        return Run(statement) ? "no error" : m_error;
    }
};

// A borrowed pointer stays owned by the engine; every script copy of it sees the same liveness, so
// once it is deleted, methods, engine calls taking it and ObjectPointer all fail, while the
// userdata itself remains.
TEST_F(BindingSupportTest, CallsThroughADestroyedObjectRaiseAScriptError)
{
    auto* probe = new Probe(4);
    luabind::globals(State())["probe"] = LuaBinding::Borrow(probe);
    ASSERT_TRUE(Run("copy = probe"));
    EXPECT_EQ("4", Eval("probe:Value()"));
    EXPECT_EQ("4", Eval("Read(probe)"));

    // Deleted while the script still holds two values for it.
    delete probe;
    EXPECT_EQ(LuaBinding::kDestroyedObjectMessage, ErrorOf("probe:Value()"));
    EXPECT_EQ(LuaBinding::kDestroyedObjectMessage, ErrorOf("copy:Value()"));
    EXPECT_EQ(LuaBinding::kDestroyedObjectMessage, ErrorOf("Read(probe)"));
    EXPECT_EQ(nullptr, LuaBinding::ObjectPointer<Probe>(luabind::globals(State())["probe"]));
    EXPECT_EQ("userdata", Eval("type(probe)")) << "the script's value stays; only its use fails";

    // Borrowing a null pointer gives the script nil instead of a dead object.
    luabind::globals(State())["none"] = LuaBinding::Borrow<Probe>(nullptr);
    EXPECT_EQ("nil", Eval("none"));
}

TEST_F(BindingSupportTest, OperatorsAndMetamethodsFailAsScriptErrors)
{
    // Probe defines tostring, == and -; Calculator none, so luabind's defaults answer for it.
    auto* probe = new Probe(4);
    // Lent under two names so the default equality can be checked on one object against another.
    auto* calculator = new Calculator();
    s_kept = std::make_unique<Probe>(4);
    s_keptCalculator = std::make_unique<Calculator>();
    luabind::object globals = luabind::globals(State());
    globals["probe"] = LuaBinding::Borrow(probe);
    globals["twin"] = LuaBinding::Borrow(s_kept.get());
    globals["calculator"] = LuaBinding::Borrow(calculator);
    globals["same"] = LuaBinding::Borrow(calculator);
    globals["other"] = LuaBinding::Borrow(s_keptCalculator.get());
    EXPECT_EQ("probe 4 true 3", Eval("tostring(probe) .. ' ' .. tostring(probe == twin) .. ' ' .. probe - 1"));
    EXPECT_EQ("true false", Eval("tostring(calculator == same) .. ' ' .. tostring(calculator == other)"));
    // The default tostring starts with the class name and address; find returning 0 checks only
    // that prefix.
    EXPECT_EQ(0u, Eval("calculator").find("Calculator object: 0x"));

    // Both user-defined metamethods and luabind's defaults must raise the destroyed error,
    // whichever side of an operator the dead object is on.
    delete probe;
    delete calculator;
    const std::string destroyed = LuaBinding::kDestroyedObjectMessage;
    struct Case
    {
        const char* expression;
        std::string error;
    };
    const Case cases[] = {
        {"tostring(probe)", destroyed},
        {"probe == twin", destroyed},
        {"twin == probe", destroyed},
        {"probe - 1", destroyed},
        {"tostring(calculator)", destroyed},
        {"calculator == other", destroyed},
        {"other == calculator", destroyed},
        {"calculator - 1", "test:1: class Calculator: no __sub operator defined."},
        {"#other", "test:1: class Calculator: no __len operator defined."},
        // luabind asserted on these: the left operand is no object and the right one has no such operator. Errors
        // raised here rather than in the engine say where.
        {"1 - Name('a')", "test:1: class Name: no __sub operator defined."},
        {"'a' .. Name('a')", "test:1: class Name: no __concat operator defined."},
        {"-Name('a')", "test:1: class Name: no __unm operator defined."},
    };
    // Each expression runs inside the script's own pcall, so the error becomes the returned
    // message and Run itself succeeds.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        // The script's own pcall sees the error.
        ASSERT_TRUE(Run(std::string("ok, message = pcall(function() return ") + c.expression + " end)")) << m_error;
        EXPECT_EQ("false " + c.error, Eval("tostring(ok) .. ' ' .. message"));
    }

    // Failures leave the runtime's C call depth as it was, and chunks run on.
    ASSERT_TRUE(Run("for i = 1, 300 do assert(not pcall(tostring, probe)) assert(not pcall(tostring, calculator)) end"))
        << m_error;
    // A whole script that fails on a destroyed operand makes ExecuteScript return false and logs
    // one error naming the script and its file.
    AddScript("uses-destroyed", "return other == calculator");
    m_log.Clear();
    EXPECT_FALSE(m_system->ExecuteScript(ResourceName("uses-destroyed")));
    EXPECT_EQ(
        std::vector<std::string>{"Failed to execute script 'uses-destroyed' ('uses-destroyed.lua'): " + destroyed},
        Logged("script.system.lua", LOG_ERROR));
    // The surviving probe still works after all these failures.
    EXPECT_EQ("4", Eval("twin:Value()"));
}

// Lending through the base type must not strip the derived class: the script sees DerivedProbe and
// can call Twice.
TEST_F(BindingSupportTest, DerivedObjectsReachBaseMembersAndKeepTheirClass)
{
    auto* derived = new DerivedProbe();
    // Handed out through a base-class reference: the script object still has the derived class.
    luabind::globals(State())["derived"] = LuaBinding::Borrow<Probe>(derived);
    EXPECT_EQ("DerivedProbe", Eval("class_info(derived).name"));
    EXPECT_EQ("8 16 8", Eval("derived:Value() .. ' ' .. derived:Twice() .. ' ' .. Read(derived)"));
    delete derived;
    EXPECT_EQ(LuaBinding::kDestroyedObjectMessage, ErrorOf("derived:Twice()"));
    EXPECT_EQ(LuaBinding::kDestroyedObjectMessage, ErrorOf("Read(derived)"));
    // A script-made DerivedProbe converts to Probe* for Read and reads 8.
    ASSERT_TRUE(Run("local made = DerivedProbe() assert(Read(made) == 8)"));
}

TEST_F(BindingSupportTest, ScriptMadeObjectsBelongToTheScriptUntilTheEngineTakesThem)
{
    // Nothing but the script holds this one, so collection deletes it.
    ASSERT_TRUE(Run("local p = Probe(3) p = nil collectgarbage()"));
    EXPECT_EQ(0, Probe::s_alive) << "collected with its script object";

    // After Keep, the object survives collection and the global held still points at the engine's
    // object.
    ASSERT_TRUE(Run("held = Probe(9) Keep(held) collectgarbage()"));
    ASSERT_NE(nullptr, s_kept);
    EXPECT_EQ(1, Probe::s_alive);
    EXPECT_EQ("9", Eval("held:Value()"));
    EXPECT_EQ(s_kept.get(), LuaBinding::ObjectPointer<Probe>(luabind::globals(State())["held"]));

    // The engine deletes it; the script's value turns dead, and collecting it later must not
    // delete it again.
    s_kept.reset();
    EXPECT_EQ(LuaBinding::kDestroyedObjectMessage, ErrorOf("held:Value()"));
    ASSERT_TRUE(Run("held = nil collectgarbage()"));
    EXPECT_EQ(0, Probe::s_alive) << "not deleted a second time";
}

TEST_F(BindingSupportTest, ReleasingAfterTheEngineAcceptedKeepsRefusedObjectsWithTheScript)
{
    // Probe(3) is odd, so KeepIfEven refuses it and the script collects it.
    ASSERT_TRUE(Run("refused = KeepIfEven(Probe(3)) collectgarbage()"));
    EXPECT_EQ("false", Eval("refused"));
    EXPECT_EQ(0, Probe::s_alive) << "a refused object stayed the script's and was collected";
    ASSERT_TRUE(Run("accepted = KeepIfEven(Probe(4)) collectgarbage()"));
    EXPECT_EQ("true", Eval("accepted"));
    ASSERT_NE(nullptr, s_kept);
    EXPECT_EQ(4, s_kept->Value());

    // A script-class object handed over: its script object lives as long as the engine object.
    ASSERT_TRUE(Run("class 'Tripling' (Calculator)\n"
                    "function Tripling:__init() Calculator.__init(self) end\n"
                    "function Tripling:Compute(x) return 3 * x end\n"
                    "KeepCalculator(Tripling()) collectgarbage() collectgarbage()"));
    // Two collections have passed, yet the kept object still runs the script's Compute: 3 * 3 = 9.
    ASSERT_NE(nullptr, s_keptCalculator);
    EXPECT_EQ(9, s_keptCalculator->Compute(3));
}

TEST_F(BindingSupportTest, CountedObjectsLiveWhileAScriptHoldsThem)
{
    // Made for the script alone: no engine reference is left once the script holds it.
    luabind::globals(State())["counted"] = LuaBinding::Borrow(new CountedProbe());
    EXPECT_EQ(1, CountedProbe::s_alive);
    EXPECT_EQ("5", Eval("counted:Value()"));
    ASSERT_TRUE(Run("counted = nil collectgarbage()"));
    EXPECT_EQ(0, CountedProbe::s_alive);
}

TEST_F(BindingSupportTest, ScriptOverridesThatFailAreContained)
{
    ASSERT_TRUE(Run("class 'Failing' (Calculator)\n"
                    "function Failing:__init() Calculator.__init(self) end\n"
                    "function Failing:Compute(x) error('cannot compute ' .. x, 0) end\n"
                    "class 'Wrong' (Calculator)\n"
                    "function Wrong:__init() Calculator.__init(self) end\n"
                    "function Wrong:Compute(x) return 'text' end\n"
                    "class 'Doubling' (Calculator)\n"
                    "function Doubling:__init() Calculator.__init(self) end\n"
                    "function Doubling:Compute(x) return 2 * x end\n"
                    "class 'Plain' (Calculator)\n"
                    "function Plain:__init() Calculator.__init(self) end\n"
                    "failing, wrong, doubling, plain = Failing(), Wrong(), Doubling(), Plain()"));
    // Looks up a global's Calculator pointer and records a failure when the global holds none.
    const auto calculator = [this](const char* name) {
        Calculator* object = LuaBinding::ObjectPointer<Calculator>(luabind::globals(State())[name]);
        EXPECT_NE(nullptr, object) << name;
        return object;
    };
    // The stack top before the engine-side calls; contained calls must leave it unchanged.
    const int top = lua_gettop(State());
    m_log.Clear();
    // The script error is caught inside CallMethodFor, logged and turned into -1 instead of
    // reaching the caller.
    EXPECT_EQ(-1, calculator("failing")->Compute(2));
    EXPECT_EQ((std::vector<std::string>{"'Compute' error: [C]:-1 (global error) cannot compute 2"}),
              Logged("script", LOG_ERROR));
    m_log.Clear();
    // A string result cannot convert to int, so this call also returns -1.
    EXPECT_EQ(-1, calculator("wrong")->Compute(2));
    EXPECT_EQ(std::vector<std::string>{"'Compute' error: unexpected string result"}, Logged("script", LOG_ERROR));
    EXPECT_EQ(6, calculator("doubling")->Compute(3));
    // Plain defines no Compute, so the call reaches the bound default and returns its argument.
    EXPECT_EQ(4, calculator("plain")->Compute(4)) << "the bound default";
    EXPECT_EQ(top, lua_gettop(State()));

    // The same override called from script raises there as usual.
    EXPECT_EQ("cannot compute 1", ErrorOf("failing:Compute(1)"));
}

// Fitting values come back unchanged, including -0.0 as 0 and 2^63 for uint64, which the script
// prints as a float. Out-of-range values, NaN, infinity and fractions are refused with the range
// in the message. Argument numbers count as the script wrote the call: a method's self is not
// counted, a constructor appears as '__init', and a property setter has no prefix.
TEST_F(BindingSupportTest, IntegersConvertOnlyFromWholeNumbersThatFit)
{
    const std::vector<std::pair<const char*, const char*>> fitting = {
        {"EchoInt(-2147483648)", "-2147483648"},
        {"EchoInt(2147483647)", "2147483647"},
        {"EchoInt(-0.0)", "0"},
        {"EchoReference(-7)", "-7"},
        {"EchoUnsigned(4294967295)", "4294967295"},
        {"EchoShort(-32768)", "-32768"},
        {"EchoByte(255)", "255"},
        {"EchoWide(-2^40)", "-1099511627776"},
        {"EchoUnsignedWide(2^63)", "9.2233720368548e+18"}};
    for (const auto& [call, result] : fitting)
        EXPECT_EQ(result, Eval(call)) << call;

    // The expected NaN text is taken from the script itself, so it matches however this runtime
    // prints it.
    const std::string nan = Eval("0/0");
    const std::string int32 = "whole number from -2147483648 to 2147483647 expected, got ";
    const std::string uint32 = "whole number from 0 to 4294967295 expected, got ";
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"EchoInt(4294967297)", "bad argument #1 to 'EchoInt' (" + int32 + "4294967297)"},
        {"EchoInt(-4294967295)", "bad argument #1 to 'EchoInt' (" + int32 + "-4294967295)"},
        {"EchoInt(2147483648)", "bad argument #1 to 'EchoInt' (" + int32 + "2147483648)"},
        {"EchoInt(0/0)", "bad argument #1 to 'EchoInt' (" + int32 + nan + ")"},
        {"EchoInt(1/0)", "bad argument #1 to 'EchoInt' (" + int32 + "inf)"},
        {"EchoInt(2.5)", "bad argument #1 to 'EchoInt' (" + int32 + "2.5)"},
        {"EchoReference(-0.5)", "bad argument #1 to 'EchoReference' (" + int32 + "-0.5)"},
        {"EchoUnsigned(-1)", "bad argument #1 to 'EchoUnsigned' (" + uint32 + "-1)"},
        {"EchoShort(32768)", "bad argument #1 to 'EchoShort' (whole number from -32768 to 32767 expected, got 32768)"},
        {"EchoByte(256)", "bad argument #1 to 'EchoByte' (whole number from 0 to 255 expected, got 256)"},
        {"EchoWide(2^63)", "bad argument #1 to 'EchoWide' (whole number from -9223372036854775808 to "
                           "9223372036854775807 expected, got 9.2233720368548e+18)"},
        {"EchoUnsignedWide(2^64)", "bad argument #1 to 'EchoUnsignedWide' (whole number from 0 to "
                                   "18446744073709551615 expected, got 1.844674407371e+19)"},
        // Arguments count as the script wrote the call: a method's object and a constructor's new object are not.
        {"probe:Add(1.5)", "bad argument #1 to 'Add' (" + int32 + "1.5)"},
        {"Probe(2^31)", "bad argument #1 to '__init' (" + int32 + "2147483648)"},
        // A property's setter has no name of its own.
        {"probe.value = 2^32", int32 + "4294967296"}};
    // Lent after building the refused list; every refused statement must fail before touching it.
    auto* probe = new Probe(4);
    luabind::globals(State())["probe"] = LuaBinding::Borrow(probe);
    for (const auto& [statement, error] : refused)
        EXPECT_EQ(error, ErrorOf(statement)) << statement;
    EXPECT_EQ(4, probe->Value()) << "nothing was called";
    // Add(-1) takes 4 to 3, and doubling through the property gives 6.
    EXPECT_EQ("no error", ErrorOf("probe:Add(-1) probe.value = probe.value * 2"));
    EXPECT_EQ(6, probe->Value());
    delete probe;

    // A value converted outside a call: the result of a script override.
    ASSERT_TRUE(Run("class 'Halving' (Calculator)\n"
                    "function Halving:__init() Calculator.__init(self) end\n"
                    "function Halving:Compute(x) return x / 2 end\n"
                    "halving = Halving()"));
    // Compute(4) returns the whole number 2.0 and converts; Compute(5) returns 2.5, which is
    // refused with the int32 range message and logged, so the call yields -1.
    Calculator* halving = LuaBinding::ObjectPointer<Calculator>(luabind::globals(State())["halving"]);
    ASSERT_NE(nullptr, halving);
    EXPECT_EQ(2, halving->Compute(4));
    m_log.Clear();
    EXPECT_EQ(-1, halving->Compute(5));
    EXPECT_EQ(std::vector<std::string>{"'Compute' error: " + int32 + "2.5"}, Logged("script", LOG_ERROR));
}

// An empty luabind::object carries no lua_State, so CallFunction logs and returns false without
// entering a call scope, leaving the depth at zero.
TEST_F(BindingSupportTest, ContainedCallsNeedAState)
{
    m_log.Clear();
    EXPECT_FALSE(LuaBinding::CallFunction("Nothing", luabind::object()));
    EXPECT_EQ(std::vector<std::string>{"'Nothing' error: no script state"}, Logged("script", LOG_ERROR));
    EXPECT_EQ(0, LuaBinding::CallScope::Depth());
}

} // namespace
