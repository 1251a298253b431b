/*
 * Exercises the layered settings store, whose Manager keeps one section store per stored domain
 * (SYSTEM, APP, DEFAULT and USER, words 0 to 3) and a merged CURRENT view. That view takes each
 * key, including members of nested maps, from the latest domain that sets it. Sections tell their
 * SectionListeners about each change. A merge rebuilds the CURRENT sections, so listeners on the
 * old merged sections are dropped, while listeners on the CURRENT store itself keep hearing. Batch
 * updates nest, and the CSettingsManager singleton adds RestoreDefaults.
 */
#include "core/CSettingsManager.h"
#include "core/SettingsManager.h"

#include <gtest/gtest.h>

#include <string>

using Settings::Manager;
using Settings::Section;
using Settings::SectionManager;

namespace
{

// Counts every change notice a section sends, so a test can compare the count with the number of
// mutating calls it made.
struct CountingSectionListener : Settings::SectionListener
{
    int calls = 0;
    void OnSectionChanged(Section&) override
    {
        ++calls;
    }
};

// Counts notices from a whole section store; the tests attach it to the CURRENT store to count
// what each merge sends.
struct CountingManagerListener : Settings::SectionManagerListener
{
    int calls = 0;
    void OnSectionManagerChanged(SectionManager&) override
    {
        ++calls;
    }
};

// Returns -1 both for a missing section or key and for a value of another kind, so it is only used
// where the expected value is not -1.
int CurrentInt(Manager& manager, const char* section, const char* key)
{
    int value = -1;
    const Section* found = manager.FindSection(Name(section), Settings::CURRENT);
    if (!found || !found->GetInt(Name(key), value))
        return -1;
    return value;
}

} // namespace

// SYSTEM's width 640 is covered by DEFAULT's 800 and then by USER's 1024. Depth, set only in
// SYSTEM, still shows through, so overriding works per key, not per section.
TEST(SettingsManagerTest, LaterDomainsOverrideEarlierOnesKeyByKey)
{
    Manager manager;
    manager.ObtainSection(Name("graphics"), Settings::SYSTEM)->SetInt(Name("width"), 640);
    manager.ObtainSection(Name("graphics"), Settings::SYSTEM)->SetInt(Name("depth"), 32);
    manager.ObtainSection(Name("graphics"), Settings::DEFAULT)->SetInt(Name("width"), 800);
    manager.ObtainSection(Name("graphics"), Settings::USER)->SetInt(Name("width"), 1024);
    manager.ObtainSection(Name("sound"), Settings::APP)->SetFloat(Name("volume"), 0.5f);

    EXPECT_EQ(CurrentInt(manager, "graphics", "width"), 1024);
    EXPECT_EQ(CurrentInt(manager, "graphics", "depth"), 32); // only in SYSTEM
    float volume = 0;
    const Section* sound = manager.FindSection(Name("sound"), Settings::CURRENT);
    ASSERT_NE(sound, nullptr); // only in APP
    EXPECT_TRUE(sound->GetFloat(Name("volume"), volume));
    EXPECT_EQ(volume, 0.5f);

    // The stored domains keep their own values.
    int stored = 0;
    // A lookup in a stored domain bypasses the merge, so DEFAULT still answers 800 while CURRENT
    // shows 1024.
    EXPECT_TRUE(manager.FindSection(Name("graphics"), Settings::DEFAULT)->GetInt(Name("width"), stored));
    EXPECT_EQ(stored, 800);

    // Erasing from the winning domain uncovers the next one.
    manager.FindSection(Name("graphics"), Settings::USER)->EraseParam(Name("width"));
    // The erase re-merges, and the next layer down, DEFAULT with 800, now wins over SYSTEM's 640.
    EXPECT_EQ(CurrentInt(manager, "graphics", "width"), 800);
}

// A map value is merged member by member rather than replaced whole. SYSTEM gives x 1 and y 2 and
// USER gives only y 3, so the merged pos holds x 1 and y 3.
TEST(SettingsManagerTest, NestedMapsMergeDeeplyAcrossDomains)
{
    Manager manager;
    CParams systemMap;
    systemMap.SetInt(Name("x"), 1);
    systemMap.SetInt(Name("y"), 2);
    CParams userMap;
    userMap.SetInt(Name("y"), 3);
    manager.ObtainSection(Name("window"), Settings::SYSTEM)->SetParams(Name("pos"), systemMap.ToMap());
    manager.ObtainSection(Name("window"), Settings::USER)->SetParams(Name("pos"), userMap.ToMap());

    const CParamValue* pos = manager.FindSection(Name("window"), Settings::CURRENT)->GetParam("pos");
    ASSERT_NE(pos, nullptr);
    ASSERT_EQ(pos->GetType(), typeParams);
    int x = 0, y = 0;
    EXPECT_TRUE(GetTypedParam(pos->GetParams(), Name("x"), x));
    EXPECT_TRUE(GetTypedParam(pos->GetParams(), Name("y"), y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 3);
}

// Destroys the singleton first so sections from earlier tests cannot leak in, and again at the end
// for the tests after.
TEST(SettingsManagerTest, RestoreDefaultsCopiesTheDefaultDomainOverTheUserDomain)
{
    CSettingsManager::DestroyInstance();
    CSettingsManager* settings = CSettingsManager::Instance();
    settings->ObtainSection(Name("screen"), Settings::DEFAULT)->SetInt(Name("k"), 800);
    settings->ObtainSection(Name("screen"), Settings::USER)->SetInt(Name("k"), 1024);
    settings->ObtainSection(Name("user-only"), Settings::USER)->SetBool(Name("b"), true);
    EXPECT_EQ(CurrentInt(*settings, "screen", "k"), 1024);

    // RestoreDefaults replaces the whole USER domain, not just the keys it shares with DEFAULT, so
    // a section found only in USER vanishes from USER and from the merged view.
    settings->RestoreDefaults();
    EXPECT_EQ(CurrentInt(*settings, "screen", "k"), 800);
    EXPECT_EQ(settings->FindSection(Name("user-only"), Settings::USER), nullptr);
    EXPECT_EQ(settings->FindSection(Name("user-only"), Settings::CURRENT), nullptr);

    // The copy is deep: changing the user domain leaves the defaults alone.
    settings->ObtainSection(Name("screen"), Settings::USER)->SetInt(Name("k"), 1);
    int k = 0;
    EXPECT_TRUE(settings->FindSection(Name("screen"), Settings::DEFAULT)->GetInt(Name("k"), k));
    EXPECT_EQ(k, 800);
    CSettingsManager::DestroyInstance();
}

// Only the stored domains feed the merge. Obtaining a section in CURRENT, or in an unknown domain
// such as 9, still returns a writable section, yet no later CURRENT lookup finds it.
TEST(SettingsManagerTest, DomainsOutsideTheStoredOnesReachNoReader)
{
    Manager manager;
    Section* scratch = manager.ObtainSection(Name("ghost"), Settings::CURRENT);
    ASSERT_NE(scratch, nullptr);
    scratch->SetInt(Name("k"), 5);
    EXPECT_EQ(manager.FindSection(Name("ghost"), Settings::CURRENT), nullptr);
    EXPECT_NE(manager.ObtainSection(Name("ghost2"), 9), nullptr);
    EXPECT_EQ(manager.FindSection(Name("ghost2"), Settings::CURRENT), nullptr);

    Section* created = nullptr;
    EXPECT_TRUE(manager.GetSectionManager(7).ObtainSection(Name("leak"), created));
    EXPECT_EQ(manager.FindSection(Name("leak"), 7), nullptr); // the empty manager stays empty
    // Domain -1 is CURRENT, which stays empty here because no stored domain holds a section.
    EXPECT_TRUE(manager.GetSectionManager(-1).GetSections().empty());

    // An empty Name is refused both when obtaining and when looking up.
    EXPECT_EQ(manager.ObtainSection(Name(), Settings::USER), nullptr);
    EXPECT_EQ(manager.FindSection(Name(), Settings::CURRENT), nullptr);
}

// Each getter checks the stored kind exactly, with no conversion from int to float or to unsigned.
// On failure it leaves its output untouched, which the preset values 7, 9 and "keep" show.
TEST(SettingsSectionTest, GettersAnswerOnlyForTheExactKind)
{
    Manager manager;
    Section* section = manager.ObtainSection(Name("kinds"), Settings::USER);
    section->SetInt(Name("i"), 3);
    section->SetFloat(Name("f"), 1.5f);
    section->SetString(Name("s"), "text");

    int i = 0;
    float f = 7.f;
    unsigned u = 9;
    std::string s = "keep";
    EXPECT_FALSE(section->GetFloat(Name("i"), f));
    EXPECT_EQ(f, 7.f);
    EXPECT_FALSE(section->GetUnsigned(Name("i"), u));
    EXPECT_EQ(u, 9u);
    EXPECT_TRUE(section->GetInt(Name("i"), i));
    EXPECT_EQ(i, 3);
    EXPECT_FALSE(section->GetString(Name("f"), s));
    EXPECT_EQ(s, "keep");
    EXPECT_FALSE(section->GetInt(Name("missing"), i));

    EXPECT_EQ(section->GetParamType(Name("i")), typeInt);
    // GetParamType answers -1 for an absent key.
    EXPECT_EQ(section->GetParamType(Name("missing")), -1);
    EXPECT_EQ(Settings::GetString(section, Name("s"), "fallback"), "text");
    // The free Settings::GetString returns its fallback for a value of another kind and for a null
    // section.
    EXPECT_EQ(Settings::GetString(section, Name("f"), "fallback"), "fallback");
    EXPECT_EQ(Settings::GetString(nullptr, Name("s"), "fallback"), "fallback");

    // A setter changes the kind.
    section->SetFloat(Name("i"), 2.f);
    EXPECT_FALSE(section->GetInt(Name("i"), i));
    EXPECT_TRUE(section->GetFloat(Name("i"), f));
}

// Each successful change notifies once. Refused empty keys and erasing a missing key send nothing.
TEST(SettingsSectionTest, ChangesNotifyListenersAndEmptyKeysAreRefused)
{
    Manager manager;
    Section* section = manager.ObtainSection(Name("notify"), Settings::USER);
    CountingSectionListener listener;
    section->AddListener(&listener);

    EXPECT_FALSE(section->SetBool(Name(), true));
    EXPECT_EQ(section->AccessParam(Name()), nullptr);
    section->EraseParam(Name("missing"));
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(section->Values().empty());

    // AccessParam on a new key inserts an untyped value (type 0) and counts as a change. On an
    // existing key it returns the same pointer without a notice.
    CParamValue* inserted = section->AccessParam("fresh");
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->GetType(), 0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(section->AccessParam("fresh"), inserted); // present: no notification
    EXPECT_EQ(listener.calls, 1);

    EXPECT_TRUE(section->SetBool(Name("b"), true));
    section->EraseParam(Name("b"));
    section->Reset();
    // SetBool, erasing the present key b, and Reset each notify once, taking the count from 1 to
    // 4.
    EXPECT_EQ(listener.calls, 4);
    EXPECT_TRUE(section->Values().empty());

    CParams params;
    params.SetInt(Name("a"), 1);
    // Assign replaces the contents in one step and notifies once, taking the count to 5.
    section->Assign(params);
    EXPECT_EQ(listener.calls, 5);
    EXPECT_TRUE(section->HasParam(Name("a")));
    section->RemoveListener(&listener);
}

// Notification must survive a listener removing itself mid-loop. The second listener is still told
// of the first change, and neither hears the second change because both have left.
TEST(SettingsSectionTest, ListenerMayRemoveItselfWhileBeingTold)
{
    struct SelfRemoving : Settings::SectionListener
    {
        int calls = 0;
        void OnSectionChanged(Section& section) override
        {
            ++calls;
            section.RemoveListener(this);
        }
    };
    Manager manager;
    Section* section = manager.ObtainSection(Name("self"), Settings::APP);
    SelfRemoving first, second;
    section->AddListener(&first);
    section->AddListener(&second);
    section->SetInt(Name("k"), 1);
    section->SetInt(Name("k"), 2);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
}

TEST(SettingsManagerTest, MergeRebuildsTheViewAndTellsTheMergedManagersListeners)
{
    Manager manager;
    manager.ObtainSection(Name("a"), Settings::SYSTEM)->SetInt(Name("k"), 1);
    manager.ObtainSection(Name("b"), Settings::USER)->SetInt(Name("k"), 2);

    CountingSectionListener onMergedSection;
    // Attached to the merged section a, which the next merge replaces with a new object.
    manager.FindSection(Name("a"), Settings::CURRENT)->AddListener(&onMergedSection);
    CountingManagerListener onMerged;
    manager.GetSectionManager(Settings::CURRENT).AddListener(&onMerged);

    manager.ObtainSection(Name("a"), Settings::APP)->SetInt(Name("k"), 3);
    // Obtaining the new "app" section merged once, the setter once more: each merge is one clearing, two
    // sections created and one final notice.
    EXPECT_EQ(onMerged.calls, 2 * (1 + 2 + 1));
    EXPECT_EQ(onMergedSection.calls, 0); // merged sections are recreated, their listeners dropped
    // APP's 3 covers SYSTEM's 1 in the merged view.
    EXPECT_EQ(CurrentInt(manager, "a", "k"), 3);
    manager.GetSectionManager(Settings::CURRENT).RemoveListener(&onMerged);
}

// Begin and End nest by depth. Only the outermost pair calls OnBeginUpdate and OnEndUpdate, and
// writes inside the batch do not reach CURRENT.
TEST(SettingsManagerTest, BatchUpdatesMergeOnceAtTheEnd)
{
    struct Hooked : Manager
    {
        int begins = 0;
        int ends = 0;
        void OnBeginUpdate() override
        {
            ++begins;
        }
        void OnEndUpdate() override
        {
            ++ends;
        }
    };
    Hooked manager;
    CountingManagerListener onMerged;
    manager.GetSectionManager(Settings::CURRENT).AddListener(&onMerged);

    manager.BeginUpdate();
    manager.BeginUpdate();
    manager.ObtainSection(Name("batch"), Settings::USER)->SetInt(Name("k"), 1);
    manager.ObtainSection(Name("batch"), Settings::USER)->SetInt(Name("k"), 2);
    manager.EndUpdate();
    // Closing the inner level neither merges nor notifies.
    EXPECT_EQ(onMerged.calls, 0);
    EXPECT_EQ(manager.FindSection(Name("batch"), Settings::CURRENT), nullptr);
    manager.EndUpdate();
    EXPECT_EQ(manager.begins, 1);
    EXPECT_EQ(manager.ends, 1);

    // An explicit Merge brings the batch into CURRENT, and the batch's later write of 2 wins over
    // its first write of 1.
    manager.Merge();
    EXPECT_EQ(CurrentInt(manager, "batch", "k"), 2);
    EXPECT_EQ(manager.begins, 2); // the merge is an update of its own
    EXPECT_EQ(manager.GetUpdateDepth(), 0);
    manager.GetSectionManager(Settings::CURRENT).RemoveListener(&onMerged);
}

// DomainFromWord accepts the four stored domain words in any letter case. It gives -1 for anything
// else, including "current", the empty word and near misses like "users".
TEST(SettingsManagerTest, DomainWordsIgnoreCase)
{
    const struct
    {
        const char* word;
        int32_t domain;
    } cases[] = {{"system", 0}, {"APP", 1}, {"Default", 2}, {"User", 3}, {"current", -1}, {"", -1}, {"users", -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Settings::DomainFromWord(Name(c.word)), c.domain);
    }
}
