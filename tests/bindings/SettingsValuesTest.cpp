/*
 * Tests the script views of settings values. GetParam and AccessParam on a section give views that
 * read and write its values in place. A section from Settings.AccessSection takes writes, which
 * notify its listeners and appear in the merged, read-only section from Settings.GetSection. Maps
 * and arrays are stored as copies, and views that outlive their section read as missing. Stored
 * reaches the stored section from C++, and Counter counts listener notifications.
 */
#include "BindingsFixture.h"

#include "core/SettingsSection.h"

namespace
{

class SettingsValuesTest : public BindingsFixture
{
  protected:
    Settings::Section& Stored(const char* name, int32_t domain)
    {
        // The manager obtains the section by name and domain, and tests then compare it with what
        // script sees.
        Settings::Section* section = CSettingsManager::Instance()->ObtainSection(Name(name), domain);
        EXPECT_NE(nullptr, section);
        return *section;
    }

    struct Counter : Settings::SectionListener
    {
        int changes = 0;
        void OnSectionChanged(Settings::Section&) override
        {
            // Counts one notification per OnSectionChanged call.
            ++changes;
        }
    };
};

TEST_F(SettingsValuesTest, GetParamAndAccessParamAreViews)
{
    Settings::Section& game = Stored("game", Settings::USER);
    game.SetInt(Name("volume"), 7);
    game.SetString(Name("title"), "Ledger");
    Counter counter;
    game.AddListener(&counter);

    ASSERT_TRUE(Run("section = Settings.AccessSection('game')\n"
                    "volume = section:GetParam(Name('volume'))\n"
                    "title = section:GetParam('title')\n"
                    "created = section:AccessParam('speed')"));
    // Only AccessParam on the missing "speed" key changed the section. The GetParam calls did not.
    EXPECT_EQ(1, counter.changes) << "AccessParam created the key and told the listeners";
    ExpectCases({
        {"volume:GetInt()", "7"},
        {"title:GetString()", "Ledger"},
        {"section:GetParam(Name('missing'))", "nil"},
        {"section:GetParam('')", "nil"},
        {"section:AccessParam(Name())", "nil"},
        {"created:GetType()", "0"},
        {"section:GetParamType(Name('speed'))", "0"},
    });

    // Writes through the views land in the section, tell its listeners and reach the merged view.
    ASSERT_TRUE(Run("volume:SetInt(9) created:SetFloat(1.5)"));
    // One notification for each of the two writes: 1 + 2 = 3.
    EXPECT_EQ(3, counter.changes);
    int volume = 0;
    EXPECT_TRUE(game.GetInt(Name("volume"), volume));
    EXPECT_EQ(9, volume);
    // The second value returned by GetFloat is the float that was read.
    EXPECT_EQ("1.5", Eval("select(2, Settings.GetSection('game'):GetFloat(Name('speed')))"));

    // Maps and arrays are stored as copies; the views of a stored map change it in place.
    ASSERT_TRUE(Run("holder = Params() holder:SetInt(Name('a'), 1) m = holder:ToMap()\n"
                    "ok_map = section:SetParams(Name('layout'), m)\n"
                    "a = ParamValueArray() a:SetSize(2)\n"
                    "ok_array = section:SetArray(Name('slots'), a) a:SetSize(5)\n"
                    "empty_key = section:SetArray(Name(), a)"));
    // The array was copied at size 2, so the later SetSize(5) on the script's array leaves the
    // stored copy at 2. An empty key is refused.
    ExpectCases({
        {"ok_map", "true"},
        {"ok_array", "true"},
        {"empty_key", "false"},
        {"section:GetParam('slots'):GetArray():GetSize()", "2"},
        {"section:GetParamType(Name('layout'))", "16"},
    });
    const int before = counter.changes;
    ASSERT_TRUE(Run("Attributes.Collection(section:GetParam('layout'):GetParams()):Set(Name('b'), 2)"));
    // Writing through the stored map's view changes it in place and notifies once.
    EXPECT_EQ(before + 1, counter.changes);
    EXPECT_EQ("2", Eval("Attributes.Collection(section:GetParam('layout'):GetParams()).length"));
    // The merged section sees the same two entries, a and b.
    EXPECT_EQ("2", Eval("Attributes.Collection(Settings.GetSection('game'):GetParam('layout'):GetParams()).length"));
    // The listener is removed before counter goes out of scope.
    game.RemoveListener(&counter);
}

TEST_F(SettingsValuesTest, ReadOnlySectionsAndVanishedSections)
{
    Stored("game", Settings::USER).SetInt(Name("volume"), 7);
    ASSERT_TRUE(Run("merged = Settings.GetSection('game') read = merged:GetParam('volume')"));
    EXPECT_EQ("7", Eval("read:GetInt()"));
    // The merged section offers no AccessParam or SetParams, so those calls find no overload.
    EXPECT_NE(std::string::npos, ErrorOf("merged:AccessParam('volume')").find("No matching overload"));
    EXPECT_NE(std::string::npos, ErrorOf("merged:SetParams(Name('m'), ParamValueMap())").find("No matching overload"));
    // A view from a read-only section takes no writes.
    ASSERT_TRUE(Run("read:SetInt(1)"));
    EXPECT_EQ("7", Eval("read:GetInt()"));

    // The merged view is rebuilt on every change: the view finds the new section.
    Stored("game", Settings::USER).SetInt(Name("volume"), 8);
    // The same view reads the new value from the rebuilt merged section.
    EXPECT_EQ("8", Eval("read:GetInt()"));

    // A section that goes away leaves views that read as missing.
    ASSERT_TRUE(Run("stored = Settings.AccessSection('game') write = stored:GetParam('volume')"));
    // ClearSettings removes the sections while script views of them still exist.
    ClearSettings();
    ExpectCases({
        {"read:GetType()", "0"},
        {"write:GetType()", "0"},
        {"merged:GetParam('volume')", "nil"},
    });
    EXPECT_EQ("Attempt to read a missing value as int", ErrorOf("return write:GetInt()"));
    // The write through the orphaned view is silently dropped.
    ASSERT_TRUE(Run("write:SetInt(3)"));
    EXPECT_EQ(nullptr, CSettingsManager::Instance()->FindSection(Name("game"), Settings::USER))
        << "a write through a view does not bring the section back";
    // AccessParam on the old section object brings the section back, and the earlier view then
    // finds it.
    ASSERT_TRUE(Run("stored:AccessParam('volume'):SetInt(4)"));
    EXPECT_EQ("4", Eval("write:GetInt()")) << "AccessParam made the section again; the view finds it";
}

} // namespace
