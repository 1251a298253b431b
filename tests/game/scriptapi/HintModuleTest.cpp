/*
 * Checks the script table Hint by draining the common custom event source after each call and
 * describing every hint event found there. Posted keeps only the hint category: it reads the id
 * from w0 and the request from the pointer in w1, and it drops events of other kinds. The cases
 * show that Show posts 5, Hide posts 6 and Terminate posts 7. Arguments that fit no form raise a
 * script error. The fixture's TearDown destroys the event source, so queued events never carry
 * into the next test.
 */
#include "PlayModuleFixture.h"

#include "core/CCustomEvent.h"
#include "game/hints/HintSystemEvents.h"

#include <string>
#include <vector>

using namespace PlayScriptTest;

namespace
{

class EventSourceFixture : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        CCommonCustomEventSource::DestroyInstance();
    }
};

// The table Hint: what each form posts, read back from the event source.
class HintModuleTest : public WithScripts<EventSourceFixture>
{
  protected:
    /// The hint events posted since the last look, as "id dispatcher/prototype/name".
    static std::vector<std::string> Posted()
    {
        // Each call drains the queue, so each call sees only what was posted since the previous
        // call.
        std::vector<std::string> posted;
        SystemEvent* event = nullptr;
        while (CCommonCustomEventSource::Instance()->Poll(&event))
        {
            if (event->type != HintEvents::kCategory)
                continue;
            const auto* request = reinterpret_cast<const HintEvents::HintEvent*>(event->w1);
            posted.push_back(std::to_string(event->w0) + " " + request->dispatcher.str() + "/" +
                             request->prototype.str() + "/" + request->name.str());
        }
        return posted;
    }
};

// Show with two strings takes the first as the dispatcher and uses the second as both prototype
// and name. ShowEx leaves the dispatcher empty, and a single argument fills both prototype and
// name. Hide and Terminate leave the prototype empty.
TEST_F(HintModuleTest, EachFormPostsItsDescriptor)
{
    const struct
    {
        const char* call;
        const char* posted;
    } cases[] = {
        {"Hint.Show('hint/dispatcher/helper', 'door')", "5 hint/dispatcher/helper/door/door"},
        {"Hint.Show(Name('d'), Name('p'), Name('n'))", "5 d/p/n"},
        {"Hint.ShowEx('p')", "5 /p/p"},
        {"Hint.ShowEx(Name('p'), Name('n'))", "5 /p/n"},
        {"Hint.Hide('d')", "6 d//"},
        {"Hint.Hide(Name('d'), Name('n'))", "6 d//n"},
        {"Hint.Terminate(Name('d'))", "7 d//"},
        {"Hint.Terminate('d', 'n')", "7 d//n"},
        {"Hint.ShowEx('')", "5 //"},
        {"Hint.Show('', 'p', '')", "5 /p/"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(Run(c.call)) << m_error;
        // A one-element vector means each call posts exactly one hint event.
        EXPECT_EQ(Posted(), std::vector<std::string>{c.posted});
    }
}

TEST_F(HintModuleTest, ArgumentsFittingNoFormPostNothing)
{
    for (const char* call :
         {"Hint.Show('d', Name('p'))", "Hint.Hide(1)", "Hint.ShowEx()", "Hint.Terminate('d', 'n', 'x')"})
    {
        SCOPED_TRACE(call);
        EXPECT_FALSE(Run(call));
        EXPECT_NE(m_error.find("No matching overload found, candidates:"), std::string::npos) << m_error;
    }
    // Checked after the whole loop: none of the four failing calls left an event.
    EXPECT_TRUE(Posted().empty());
}

TEST_F(HintModuleTest, HintActionCarriesTheActionValues)
{
    ExpectCases({{"HintAction.DEFAULT", "1"},
                 {"HintAction.NONE", "0"},
                 {"HintAction.SCENE_DEFAULT", "2"},
                 {"HintAction.CUSTOM", "3"}});
}

} // namespace
