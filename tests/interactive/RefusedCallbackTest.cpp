#include "ActiveSceneFixture.h"

#include "interactive/CSceneEventsSceneObject.h"
#include "interactive/CTriggerSceneObject.h"
#include "tests/support/TempFolder.h"

using namespace ActiveSceneTest;

namespace
{

int s_engineCalls = 0;

int EngineNote(lua_State*)
{
    ++s_engineCalls;
    return 0;
}

// Scenes may name any global function, but never one that loads or runs code: a saved scene could otherwise run
// a file or a command chosen by an object's name. Each object here is named so that the refused function, were it
// called, would leave a trace: a script file that sets a global, a command that makes a file.
class RefusedCallbackTest : public ActiveSceneFixture
{
  protected:
    void SetUp() override
    {
        ActiveSceneFixture::SetUp();
        s_engineCalls = 0;
        ASSERT_TRUE(TestSupport::WriteFile(Payload(), "payload_ran = true"));
        ASSERT_EQ(Run("Shell = os.execute\nDefined = note('defined')"), "");
        CLuaScriptSystem::Instance()->RegisterFunction({"EngineNote", &EngineNote});
    }

    std::string Payload() const
    {
        return m_folder / "payload.lua";
    }
    std::string Marker() const
    {
        return m_folder / "marker";
    }
    std::string Command() const
    {
        return "touch '" + Marker() + "'";
    }

    /// The warnings on "script" since the last look.
    Log Warnings()
    {
        Log lines;
        for (const auto& entry : log.Entries())
            if (entry.channel == "script" && entry.level == LOG_WARN)
                lines.push_back(entry.text);
        return lines;
    }
    static std::string Refusal(const std::string& object, const std::string& function)
    {
        return "Scene object \"" + object + "\" names \"" + function +
               "\", a function that loads or runs code: not called";
    }
    /// Nothing ran: no payload, no marker.
    void ExpectNothingRan()
    {
        EXPECT_EQ(Run("assert(payload_ran == nil, 'the payload ran')"), "");
        EXPECT_FALSE(TestSupport::Exists(Marker()));
    }

    TestSupport::TempFolder m_folder;
};

struct Refused
{
    const char* function;
    bool named; ///< the object is named by the payload's path; otherwise by the command
};

const Refused kRefused[] = {
    {"dofile", true},     {"loadfile", true},    {"require", true}, {"include", true},
    {"loadscript", true}, {"os.execute", false}, {"Shell", false},
};

} // namespace

TEST_F(RefusedCallbackTest, ATriggerNamingAFunctionThatLoadsOrRunsCodeRunsNothingAndTheEventGoesOn)
{
    auto* trigger = Load<CTriggerSceneObject>(
        Object("sceneobject/active/trigger", "door", P("transform", "10 20 0") + RectHitBody(-20, -20, 20, 20)));
    ASSERT_NE(trigger, nullptr);
    trigger->SetCallback(CTriggerSceneObject::Event::Released, "Defined");
    trigger->SetCallback(CTriggerSceneObject::Event::Activate, "EngineNote");
    Controller();
    Tick();
    Move(15, 25);
    Calls();
    for (const Refused& c : kRefused)
    {
        SCOPED_TRACE(c.function);
        log.Clear();
        const std::string object = c.named ? Payload() : Command();
        trigger->SetName(Name(object));
        trigger->SetCallback(CTriggerSceneObject::Event::Pressed, c.function);
        const int engineCalls = s_engineCalls;
        Click(15, 25);
        EXPECT_EQ(Warnings(), Log{Refusal(object, c.function)});
        EXPECT_TRUE(Errors().empty());
        ExpectNothingRan();
        // The same click still reached the functions the scripts define and the bound engine function.
        EXPECT_EQ(Calls(), Log{"defined " + object + " 15 25 1"});
        EXPECT_EQ(s_engineCalls, engineCalls + 1);
    }

    // A function a script defines under a loader's name is the script's own, and is called.
    ASSERT_EQ(Run("include = note('own include')"), "");
    trigger->SetName(Name("door"));
    trigger->SetCallback(CTriggerSceneObject::Event::Pressed, "include");
    log.Clear();
    Click(15, 25);
    EXPECT_EQ(Calls(), (Log{"own include door 15 25 1", "defined door 15 25 1"}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(RefusedCallbackTest, AnEventsObjectNamingAFunctionThatLoadsOrRunsCodeRunsNothing)
{
    auto* refusing = Load<CSceneEventsSceneObject>(Object("sceneobject/events", "refusing", ""));
    ASSERT_NE(refusing, nullptr);
    Load(Object("sceneobject/events", "defined", P("object-enter", "Defined")));
    Load(Object("sceneobject/events", "engine", P("object-enter", "EngineNote")));
    for (const Refused& c : kRefused)
    {
        SCOPED_TRACE(c.function);
        const std::string object = c.named ? Payload() : Command();
        auto* target = Add(new SceneTest::TestObject(), object.c_str());
        refusing->SetCallback(CSceneEventsSceneObject::Event::ObjectEnter, c.function);
        Calls();
        log.Clear();
        const int engineCalls = s_engineCalls;
        CSceneEventDispatcher::Instance()->FireObjectEnter(target, 1, 2);
        EXPECT_EQ(Warnings(), Log{Refusal(object, c.function)});
        EXPECT_TRUE(Errors().empty());
        ExpectNothingRan();
        EXPECT_EQ(Calls(), Log{"defined " + object + " 1 2"});
        EXPECT_EQ(s_engineCalls, engineCalls + 1);
        Registry().RemoveObject(target);
    }
}
