// The sample hall's script (data/zr1/locations/hall/hall.lua) over the real inventory and script modules: the
// keeper's rope and hook combine into the grapple through the hall's inventory events object (its function names
// read from the hall's stock scene), the torn map's halves are assembled into the map, the lantern comes apart, and
// the loft's hatch takes only the grapple in the hand; the first entry plays the intro, whose end notes the
// smartphone's tasks and sends the archivist's message. ActivateLocation, PlaySound, the dialogues and the smartphone
// are recorded by stand-ins.
#include "PlayModuleFixture.h"

#include "SampleData.h"
#include "interactive/CInventoryEventsSceneObject.h"
#include "interactive/HintEvents.h"
#include "tasks/CTaskController.h" // complete for CGameTaskManager::Instance
#include "tests/game/play/ItemFixture.h"

#include <tinyxml.h>

#include <fstream>
#include <iterator>
#include <map>

using namespace PlayScriptTest;

namespace
{

constexpr float kFrameTime = 1.0f / 30.0f;

class SampleHallScriptTest : public WithScripts<ItemTest::InventoryFixture>
{
  protected:
    void SetUp() override
    {
        WithScripts::SetUp();
        ItemTest::LoadItems("<items>" + ItemTest::Regular("grapple") + ItemTest::Regular("candle") +
                            ItemTest::Regular("loft-key") + ItemTest::Regular("map") +
                            ItemTest::Regular("map-left", ItemTest::True("assemble")) +
                            ItemTest::Regular("map-right", ItemTest::True("assemble")) + "</items>");
        Inv(); // the inventory's tick comes before the task manager's
        CGameTaskManager::Instance();
        ASSERT_TRUE(Run("activated = {} sounds = {} dialogues = {} noted = {} messages = {} completed = {}\n"
                        "function ActivateLocation(name) activated[#activated + 1] = name end\n"
                        "function PlaySound(name) sounds[#sounds + 1] = name end\n"
                        "CutsceneDialog = { Start = function(name, callback)\n"
                        "    dialogues[#dialogues + 1] = name .. ' ' .. callback return true end }\n"
                        "Smartphone = { AddTaskNote = function(name) noted[#noted + 1] = name end,\n"
                        "    IncomingSMS = function(callback) messages[#messages + 1] = callback end,\n"
                        "    CompleteTask = function(name) completed[#completed + 1] = name end }"))
            << m_error;
        ASSERT_TRUE(Run(ReadData("zr1/locations/hall/hall.lua"))) << m_error;
        ASSERT_TRUE(Run("HallEnter('hall')")) << m_error;
        RunQueue();
        Posted(); // the helper's greeting
        events.reset(HallInventoryEvents());
        ASSERT_NE(events, nullptr);
        events->OnRegistered();
    }
    void TearDown() override
    {
        if (events)
            events->OnUnregistered();
        events.reset();
        WithScripts::TearDown();
    }

    /// The params of the hall's stock-scene objects of type `type`, by name (the first value of a name kept).
    static std::map<std::string, std::string> StockParams(const std::string& type)
    {
        std::map<std::string, std::string> params;
        TiXmlDocument scene;
        const std::string text = ReadData("zr1/locations/hall/hall-scene.xml");
        scene.Parse(text.c_str());
        for (const TiXmlElement* object = scene.RootElement() ? scene.RootElement()->FirstChildElement("sceneObject")
                                                              : nullptr;
             object; object = object->NextSiblingElement("sceneObject"))
        {
            const char* objectType = object->Attribute("type");
            if (!objectType || type != objectType)
                continue;
            for (const TiXmlElement* param = object->FirstChildElement("param"); param;
                 param = param->NextSiblingElement("param"))
            {
                const char* paramName = param->Attribute("name");
                const char* value = param->Attribute("value");
                if (paramName && value)
                    params.emplace(paramName, value);
            }
        }
        return params;
    }
    /// The hall's inventory events object with the function names its stock scene gives it.
    static CInventoryEventsSceneObject* HallInventoryEvents()
    {
        const auto params = StockParams(CInventoryEventsSceneObject::TypeKey().str());
        auto events = std::make_unique<CInventoryEventsSceneObject>();
        bool any = false;
        for (size_t i = 0; i < CInventoryEventsSceneObject::kEventCount; ++i)
        {
            const auto event = static_cast<CInventoryEventsSceneObject::Event>(i);
            const auto callback = params.find(CInventoryEventsSceneObject::EventKey(event).str());
            if (callback != params.end() && !callback->second.empty())
            {
                events->SetCallback(event, callback->second);
                any = true;
            }
        }
        return any ? events.release() : nullptr;
    }
    static void RunQueue()
    {
        for (int i = 0; i < 200 && !Inv().GetRequests().empty(); ++i)
            CUpdateManager::Instance()->UpdateAll(kFrameTime);
        EXPECT_TRUE(Inv().GetRequests().empty());
    }
    /// The hint shows posted since the last look, as "dispatcher/prototype" words.
    static std::string Posted()
    {
        std::string posted;
        SystemEvent* event = nullptr;
        while (CCommonCustomEventSource::Instance()->Poll(&event))
        {
            if (event->type != HintEvents::kCategory || event->w0 != 5)
                continue;
            const auto* request = reinterpret_cast<const HintEvents::HintEvent*>(event->w1);
            posted += (posted.empty() ? "" : " ") + request->dispatcher.str() + "/" + request->prototype.str();
        }
        return posted;
    }
    std::string Hand()
    {
        return Eval("Inventory.GetItemInHand()");
    }
    /// The entries of a Lua list of strings, joined by ", ".
    std::string List(const char* list)
    {
        return Eval("table.concat(" + std::string(list) + ", ', ')");
    }
    /// Whether a sample storage document holds an element `element` named `name` in its section `section`.
    static bool Stored(const std::string& path, const char* section, const char* element, const std::string& name)
    {
        TiXmlDocument document;
        const std::string text = ReadData(path);
        document.Parse(text.c_str());
        const TiXmlElement* parent =
            document.RootElement() ? document.RootElement()->FirstChildElement(section) : nullptr;
        for (const TiXmlElement* child = parent ? parent->FirstChildElement(element) : nullptr; child;
             child = child->NextSiblingElement(element))
            if (child->Attribute("name") && name == child->Attribute("name"))
                return true;
        return false;
    }
    /// Runs the hall's script again and tells it that the hall is in, as entering the hall once more does.
    void Enter()
    {
        ASSERT_TRUE(Run(ReadData("zr1/locations/hall/hall.lua"))) << m_error;
        ASSERT_TRUE(Run("HallEnter('hall')")) << m_error;
        RunQueue();
        Posted();
    }
    /// The function the hall's stock scene names for the event `event` of its events object (empty without one).
    static std::string EventsCallback(const char* event)
    {
        const auto params = StockParams("sceneobject/events");
        const auto callback = params.find(event);
        return callback != params.end() ? callback->second : std::string();
    }

    std::unique_ptr<CInventoryEventsSceneObject> events;
};

TEST_F(SampleHallScriptTest, TheStartingRopeAndHookCombineIntoTheGrappleInEitherOrder)
{
    // The first entry gave the starting items, the lens in the hand.
    EXPECT_EQ(Row(), "rope:1 hook:1 coin:3 lens:1");
    EXPECT_EQ(Hand(), "lens");

    for (const auto& [held, clicked] : {std::pair{"rope", "hook"}, std::pair{"hook", "rope"}})
    {
        SCOPED_TRACE(held);
        ASSERT_TRUE(Inv().PickItem(Controller(held)));
        ASSERT_TRUE(Inv().Combine(Inv().GetHand(), Controller(clicked)));
        RunQueue();
        EXPECT_EQ(Row(), "coin:3 lens:1 grapple:1");
        EXPECT_EQ(Hand(), "grapple");
        // Back as they were for the other order.
        Inv().DropItem();
        ASSERT_TRUE(Run("Inventory.RemoveItem('grapple') Inventory.AddItem('rope') Inventory.AddItem('hook')"));
        RunQueue();
    }
}

TEST_F(SampleHallScriptTest, TheMapsHalvesAssembleIntoTheMapOnceInEitherOrder)
{
    Inv().DropItem();
    for (const auto& [clicked, other] : {std::pair{"map-left", "map-right"}, std::pair{"map-right", "map-left"}})
    {
        SCOPED_TRACE(clicked);
        ASSERT_TRUE(Run("completed = {} Settings.AccessSection('hall', Settings.Domain.USER):SetBool("
                        "Name('map-mended'), false)"))
            << m_error;
        // A half alone is not assembled: the click picks it instead.
        ASSERT_TRUE(Run(std::string("Inventory.AddItem('") + clicked + "')"));
        RunQueue();
        EXPECT_FALSE(Inv().Assemble(Controller(clicked)));

        ASSERT_TRUE(Run(std::string("Inventory.AddItem('") + other + "')"));
        RunQueue();
        ASSERT_TRUE(Inv().Assemble(Controller(clicked)));
        // A second click before the halves have left their slots makes no second map.
        EXPECT_FALSE(Inv().Assemble(Controller(other)));
        EXPECT_FALSE(Inv().Assemble(Controller(clicked)));
        RunQueue();
        EXPECT_EQ(Row(), "rope:1 hook:1 coin:3 lens:1 map:1");
        EXPECT_EQ(Eval("#completed .. ' ' .. completed[1]"), "1 mend-the-map");
        EXPECT_EQ(Eval("select(2, Settings.AccessSection('hall', Settings.Domain.USER):GetBool(Name('map-mended')))"),
                  "true");
        ASSERT_TRUE(Run("Inventory.RemoveItem('map')"));
        RunQueue();
    }
}

TEST_F(SampleHallScriptTest, TheFirstEntryPlaysTheIntroWhoseEndNotesTheTasksAndSendsTheMessage)
{
    // The hall's entry (its events object) started the intro.
    EXPECT_EQ(EventsCallback("location-enter"), "HallEnter");
    EXPECT_EQ(List("dialogues"), "intro HallIntroDone");
    EXPECT_EQ(List("noted") + "|" + List("messages"), "|") << "nothing before the dialogue's end";

    // Left before its end (the callback never ran), the hall plays the intro again, but gives no second set of
    // items.
    Enter();
    EXPECT_EQ(List("dialogues"), "intro HallIntroDone, intro HallIntroDone");
    EXPECT_EQ(Row(), "rope:1 hook:1 coin:3 lens:1");

    ASSERT_TRUE(Run("HallIntroDone('intro')")) << m_error;
    EXPECT_EQ(List("noted"), "light-the-lamp, search-the-study, mend-the-map");
    EXPECT_EQ(List("messages"), "HallMessageRead");

    // Heard once, it never comes back. A waiting message is not saved with the game, so the message comes again at
    // each entry until it is read (the smartphone takes no second one while one waits); read, it shows its text
    // from its sender and comes no more.
    Enter();
    Enter();
    EXPECT_EQ(Eval("#dialogues .. ' ' .. #messages"), "2 3");
    ASSERT_TRUE(Run("HallMessageRead()")) << m_error;
    EXPECT_EQ(Eval("dialogues[3]"), "archivist-message HallMessageDone");
    Enter();
    EXPECT_EQ(Eval("#noted .. ' ' .. #messages"), "3 3");

    // Names the storages lack would be dropped without a word by the game.
    for (const char* dialog : {"intro", "archivist-message"})
        EXPECT_TRUE(Stored("zr0/config/cutscene-dialogs.xml", "dialogs", "dialog", dialog)) << dialog;
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(Stored("zr0/config/smartphone.xml", "tasks", "task", Eval("noted[" + std::to_string(i) + "]")))
            << i;
}

TEST_F(SampleHallScriptTest, TheLanternComesApartIntoItsCandleWithoutASecondLens)
{
    ASSERT_TRUE(Run("Inventory.AddItem('lantern')"));
    RunQueue();
    EXPECT_FALSE(Inv().Disassemble(Controller("coin"))) << "only what may come apart";
    ASSERT_TRUE(Inv().Disassemble(Controller("lantern")));
    RunQueue();
    EXPECT_EQ(Row(), "rope:1 hook:1 coin:3 lens:1 candle:1");
}

TEST_F(SampleHallScriptTest, TheHatchTakesTheGrappleAndTheKeyAndThenStaysOpen)
{
    // The empty hand and other items: the refusal's sound and the helper's line, and no way up.
    for (const char* held : {"", "lens", "rope"})
    {
        SCOPED_TRACE(held);
        Inv().DropItem();
        if (*held)
        {
            ASSERT_TRUE(Inv().PickItem(Controller(held)));
        }
        ASSERT_TRUE(Run("sounds = {} HallHatch('hall-hatch', 250, 160, 1)")) << m_error;
        EXPECT_EQ(Eval("#activated"), "0");
        EXPECT_EQ(Eval("sounds[1]"), "hint-refuse");
        EXPECT_EQ(Posted(), "/hint/hall/hatch");
        EXPECT_EQ(Hand(), *held ? held : "nil") << "a refused item stays in the hand";
    }

    ASSERT_TRUE(Inv().PickItem(Controller("rope")));
    ASSERT_TRUE(Inv().Combine(Inv().GetHand(), Controller("hook")));
    RunQueue();
    ASSERT_EQ(Hand(), "grapple");
    // The grapple reaches the hatch, but its lock wants the loft key: the key's task is noted, the grapple stays
    // in the hand.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ASSERT_TRUE(Run("sounds = {} HallHatch('hall-hatch', 250, 160, 1)")) << m_error;
        RunQueue();
        EXPECT_EQ(Eval("#activated"), "0");
        EXPECT_EQ(Eval("sounds[1]"), "hint-refuse");
        EXPECT_EQ(Posted(), "/hint/hall/hatch-locked");
        EXPECT_EQ(Hand(), "grapple");
    }
    EXPECT_EQ(Eval("noted[1]"), "find-the-loft-key");
    EXPECT_TRUE(Stored("zr0/config/smartphone.xml", "tasks", "task", "find-the-loft-key"));
    EXPECT_NE(ReadData("zr1/locations/hall/hall-scene.xml").find("<hint id=\"hint/hall/hatch-locked\""),
              std::string::npos);

    ASSERT_TRUE(Run("Inventory.AddItem('loft-key')"));
    RunQueue();
    ASSERT_TRUE(Run("sounds = {} HallHatch('hall-hatch', 250, 160, 1)")) << m_error;
    RunQueue();
    EXPECT_EQ(Eval("activated[1]"), "loft");
    EXPECT_EQ(Eval("#sounds"), "0");
    EXPECT_EQ(Row(), "coin:3 lens:1 loft-key:1") << "the grapple stays hooked on the hatch";
    EXPECT_EQ(Hand(), "nil");

    // Open now: the empty hand goes up, with nothing refused.
    ASSERT_TRUE(Run("activated = {} HallHatch('hall-hatch', 250, 160, 1)")) << m_error;
    EXPECT_EQ(Eval("activated[1]"), "loft");
    EXPECT_EQ(Eval("#sounds"), "0");
    EXPECT_EQ(Posted(), "");
}

// A game saved (or left) while a combination's or an assembly's requests still waited in the inventory's queue
// comes back with the parts that were left and without the whole: the next entry settles it by the flag noted as
// it was made.
TEST_F(SampleHallScriptTest, AnAssemblyOrACombinationCutShortIsSettledOnTheNextEntry)
{
    Inv().DropItem();
    struct Cut
    {
        const char* what;
        const char* flags;  // set true in the hall's section
        const char* before; // the items added to the starting ones
        const char* removed;
        const char* row;
    };
    const Cut cases[] = {
        {"the map mended, its right half still there", "map-mended", "map-right", "",
         "rope:1 hook:1 coin:3 lens:1 map:1"},
        {"the map mended and given, a half left", "map-mended", "map map-left", "",
         "rope:1 hook:1 coin:3 lens:1 map:1"},
        {"the grapple made, the hook still there", "grapple-made", "", "rope", "coin:3 lens:1 grapple:1"},
        {"the grapple hooked on the open hatch", "grapple-made hatch-open", "grapple", "rope hook", "coin:3 lens:1"},
        {"nothing made", "", "map-left", "", "rope:1 hook:1 coin:3 lens:1 map-left:1"},
    };
    for (const Cut& c : cases)
    {
        SCOPED_TRACE(c.what);
        Inv().Clear();
        std::string setup = "local s = Settings.AccessSection('hall', Settings.Domain.USER)\n"
                            "for _, f in ipairs({'map-mended', 'grapple-made', 'hatch-open'}) do "
                            "s:SetBool(Name(f), false) end\n"
                            "for f in string.gmatch('" +
                            std::string(c.flags) +
                            "', '%S+') do s:SetBool(Name(f), true) end\n"
                            "Inventory.AddItem('rope') Inventory.AddItem('hook') Inventory.AddItem('coin', 3) "
                            "Inventory.AddItem('lens')\n"
                            "for i in string.gmatch('" +
                            c.before + "', '%S+') do Inventory.AddItem(i) end";
        ASSERT_TRUE(Run(setup)) << m_error;
        RunQueue();
        ASSERT_TRUE(
            Run("for i in string.gmatch('" + std::string(c.removed) + "', '%S+') do Inventory.RemoveItem(i) end"))
            << m_error;
        RunQueue();
        Enter();
        EXPECT_EQ(Row(), c.row);
    }
}

} // namespace
