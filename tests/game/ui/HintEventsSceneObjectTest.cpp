// The hint and game events scene objects: script functions named in scene documents called on hint events.
#include "core/XmlAttributes.h"
#include "game/hints/HintSystemEvents.h"
#include "game/screens/CGameEventsSceneObject.h"
#include "game/screens/CHintEventsSceneObjectHandler.h"
#include "game/screens/HintBarEvents.h"
#include "tests/game/ui/GameHintFixture.h"

#include <tinyxml.h>

namespace
{

using HintEvents::HelperNoEvent;
using HintEvents::HelperYesEvent;

class HintEventsSceneObjectTest : public GameHintTest::GameHintFixture
{
  protected:
    // Posting alone delivers nothing; Pump runs the queued event, so the Lua callbacks have run by
    // the time Post returns.
    void Post(CCustomEventContainer* event)
    {
        CCommonCustomEventSource::Instance()->Post(event);
        Pump();
    }
    static HintEvents::HintEvent Request(const char* dispatcher, const char* prototype, const char* name)
    {
        // The three names fill the event in the order dispatcher, prototype, name, and the
        // recording functions print them in that order, each in brackets.
        return HintEvents::HintEvent{Name(dispatcher), Name(prototype), Name(name)};
    }
};

TEST_F(HintEventsSceneObjectTest, HelperAnswersAndReadinessCallTheirFunctionsAndNothingElse)
{
    // Each global is a recording function made by the fixture's note and tagged with the word it
    // records.
    ASSERT_EQ(Run("Yes = note('yes') No = note('no') Ready = note('ready')"), "");
    CHintEventsSceneObject object;
    object.SetCallback(CHintEventsSceneObject::Event::HelperYes, "Yes");
    object.SetCallback(CHintEventsSceneObject::Event::HelperNo, "No");
    object.SetCallback(CHintEventsSceneObject::Event::HintbarReady, "Ready");

    // A helper answer passes its three names to the callback as strings, and an empty name prints
    // as [].
    Post(new HelperYesEvent(Request("hint/dispatcher/helper", "door", "")));
    Post(new HelperNoEvent(Request("", "", "")));
    Post(new HintBarEvents::ReadyEvent());
    // A button state event is posted to show that it calls none of the three callbacks; the extra
    // Pump delivers it.
    PostHintBarButtonState(SkipCaption);
    Pump();
    EXPECT_EQ(Calls(), (GameHintTest::Log{"yes [hint/dispatcher/helper] [door] []", "no [] [] []", "ready"}));
}

TEST_F(HintEventsSceneObjectTest, OnlyHintStartedIsCalledOncePerHintOfEveryDispatcher)
{
    ASSERT_EQ(Run("Started = note('started')"), "");
    GameHints();
    // Each hint appears at once, displays for 0.1 s and disappears at once, so ten ticks of 0.1 s
    // carry both hints well past their end.
    const std::string controller = HintTest::Block("controller", HintTest::Stage("appear", "immediate") +
                                                                     HintTest::Stage("display", "timed", "0.1") +
                                                                     HintTest::Stage("disappear", "immediate"));
    Define(HintTest::Def("bar-hint", HintTest::P("dispatcher", "name", "hint/dispatcher/hintbar") +
                                         HintTest::P("spawner", "name", "default") + controller) +
           HintTest::Def("helper-hint", HintTest::P("dispatcher", "name", "hint/dispatcher/helper") +
                                            HintTest::P("spawner", "name", "default") + controller));
    CHintEventsSceneObject object;
    object.SetCallback(CHintEventsSceneObject::Event::HintStarted, "Started");
    Show("hint/dispatcher/hintbar", "bar-hint", "first");
    Show("hint/dispatcher/helper", "helper-hint", "second");
    Tick(0.1f, 10);
    // Only HintStarted has a callback, so the finish of a hint records nothing; each hint is
    // recorded once, with its dispatcher, prototype and name.
    EXPECT_EQ(Calls(), (GameHintTest::Log{"started [hint/dispatcher/hintbar] [bar-hint] [first]",
                                          "started [hint/dispatcher/helper] [helper-hint] [second]"}));
}

TEST_F(HintEventsSceneObjectTest, FailingAndRefusedFunctionsAreLoggedAndPlayGoesOn)
{
    // Broken raises a Lua error, and Missing is never defined.
    ASSERT_EQ(Run("function Broken() error('no luck') end Ready = note('ready')"), "");
    CHintEventsSceneObject broken;
    broken.SetName(Name("broken-events"));
    broken.SetCallback(CHintEventsSceneObject::Event::HelperYes, "Broken");
    broken.SetCallback(CHintEventsSceneObject::Event::HelperNo, "Missing");
    // dofile is a standard Lua function, yet naming it as a callback is refused instead of run.
    broken.SetCallback(CHintEventsSceneObject::Event::HintbarReady, "dofile");
    CHintEventsSceneObject working;
    working.SetCallback(CHintEventsSceneObject::Event::HintbarReady, "Ready");

    Post(new HelperYesEvent(Request("a", "b", "c")));
    Post(new HelperNoEvent(Request("a", "b", "c")));
    Post(new HintBarEvents::ReadyEvent());
    // Only the working object's callback records anything; the other object's three failures do
    // not stop the event from reaching it.
    EXPECT_EQ(Calls(), (GameHintTest::Log{"ready"}));
    const GameHintTest::Log errors = Lines("script", LOG_ERROR);
    ASSERT_EQ(errors.size(), 2u);
    // The error for Broken carries its name and the Lua message, and the one for Missing starts
    // with its name.
    EXPECT_NE(errors[0].find("'Broken' error: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no luck"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1].rfind("'Missing' error: ", 0), 0u) << errors[1];
    const GameHintTest::Log warnings = Lines("script", LOG_WARN);
    // The refusal is logged as a warning, not an error, and it names both the function and the
    // object's name set by SetName.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("dofile"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("broken-events"), std::string::npos) << warnings[0];
}

TEST_F(HintEventsSceneObjectTest, TheHandlerSavesAllFiveNamesAndLoadsThoseGiven)
{
    CHintEventsSceneObjectHandler handler;
    TiXmlElement element("sceneObject");
    CHintEventsSceneObject object;
    object.SetCallback(CHintEventsSceneObject::Event::HintStarted, "Started");
    ASSERT_TRUE(handler.SaveProperties(&element, &object));
    // All five callbacks are saved as param elements in this order, unset ones with an empty
    // value.
    const char* keys[] = {"helper-yes", "helper-no", "hint-started", "hint-finished", "hintbar-ready"};
    const TiXmlElement* param = element.FirstChildElement("param");
    for (const char* key : keys)
    {
        SCOPED_TRACE(key);
        ASSERT_NE(param, nullptr);
        EXPECT_STREQ(param->Attribute("name"), key);
        EXPECT_STREQ(param->Attribute("value"), std::string(key) == "hint-started" ? "Started" : "");
        param = param->NextSiblingElement("param");
    }
    EXPECT_EQ(param, nullptr);

    CHintEventsSceneObject loaded;
    TiXmlElement empty("sceneObject");
    // An element without params loads without failing and leaves every callback as it was.
    ASSERT_TRUE(handler.LoadProperties(&empty, &loaded));
    // Loading the saved element restores the callbacks, and the loop compares all kEventCount of
    // them.
    ASSERT_TRUE(handler.LoadProperties(&element, &loaded));
    for (size_t i = 0; i < CHintEventsSceneObject::kEventCount; ++i)
        EXPECT_EQ(loaded.GetCallback(CHintEventsSceneObject::Event(i)),
                  object.GetCallback(CHintEventsSceneObject::Event(i)));
}

TEST_F(HintEventsSceneObjectTest, AGameEventsObjectListensOnlyWhileRegisteredAndKeepsNoProperties)
{
    CGameEventsSceneObject object;
    EXPECT_FALSE(object.CSystemEventListener::IsRegistered());
    // The listener's registration follows OnRegistered and OnUnregistered, not construction.
    object.OnRegistered();
    EXPECT_TRUE(object.CSystemEventListener::IsRegistered());
    // An event posted while the object is registered is pumped to it; the test only requires that
    // this completes.
    Post(new HintBarEvents::ReadyEvent());
    object.OnUnregistered();
    EXPECT_FALSE(object.CSystemEventListener::IsRegistered());

    CGameEventsSceneObjectHandler handler;
    TiXmlElement element("sceneObject");
    EXPECT_TRUE(handler.SaveProperties(&element, &object));
    // Nothing is written for this object type, and loading succeeds with nothing to read.
    EXPECT_EQ(element.FirstChildElement(), nullptr);
    EXPECT_TRUE(handler.LoadProperties(&element, &object));
    // The handler creates objects of its own type.
    EXPECT_NE(dynamic_cast<CGameEventsSceneObject*>(handler.Create(Name()).get()), nullptr);
}

} // namespace
