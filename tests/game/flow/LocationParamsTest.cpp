/*
 * Checks the location parameter lookups against a set of location descriptions, covering each
 * parameter's default, parameters given with the wrong type, and the named and default transition
 * entries. Describe installs every description at once. A table of named queries turns any
 * location name into a string answer, and a table of rows lists the expected answers for each
 * location in query order. A nested loop then compares every query against every row. The row for
 * "undescribed" names no description, so its answers are the defaults.
 */
#include "LocationFixture.h"

#include "game/locations/LocationParams.h"

#include <functional>

using namespace LocationTest;

namespace
{

// Renders a bool as "true" or "false" so that boolean and string queries can share one table of
// expected strings.
std::string Text(bool value)
{
    return value ? "true" : "false";
}

class LocationParamsTest : public LocationFixture
{
};

} // namespace

TEST_F(LocationParamsTest, EveryParameterWithItsDefaultAndTheTransitionLookups)
{
    // The expected rows show the rules these descriptions exercise. Hidden-object mode turns
    // rush-block on unless it is set to false. Save-scene defaults to true, stock-only alone turns
    // it off, and an explicit save-scene true wins over stock-only. A parameter of the wrong type
    // is ignored: "odd" keeps mode "", groups -1 and save true, while "odd-stock" reads its int
    // groupstoselect of 3. In "t", only the nested params form counts: cellar's int 5 gives "", an
    // unknown or empty source falls back to "default", and a plain transition-leave name gives "".
    Describe(Description("plain") + Description("ho", Param("mode", "name", "hiddenobject")) +
             Description("ho-calm", Param("mode", "name", "hiddenobject") + Param("rush-block", "bool", "false")) +
             Description("mini", Param("mode", "name", "minigame") + Param("rush-block", "bool", "true")) +
             Description("both", Param("save-scene", "bool", "true") + Param("stock-only", "bool", "true")) +
             Description("stock", Param("stock-only", "bool", "true")) +
             Description("no-save", Param("save-scene", "bool", "false") + Param("stock-only", "bool", "false")) +
             Description("odd", Param("save-scene", "int", "0") + Param("groupstoselect", "uint", "3") +
                                    Param("mode", "string", "hiddenobject")) +
             Description("odd-stock", Param("stock-only", "name", "yes") + Param("groupstoselect", "int", "3")) +
             Description("menu", Param("mode", "name", "mainmenu") + Param("enable-smartphone", "bool", "false")) +
             Description("credits", Param("mode", "name", "credits")) +
             Description("t", "<param name=\"transition-enter\" type=\"params\">" + Param("hall", "name", "fade") +
                                  Param("cellar", "int", "5") + Param("default", "name", "swirl") + "</param>" +
                                  Param("transition-leave", "name", "fade")) +
             Description("t-nodefault", "<param name=\"transition-leave\" type=\"params\">" +
                                            Param("hall", "name", "dissolve") + "</param>"));

    using Query = std::function<std::string(Name)>;
    // The order here is the column order of every row below, so a query that is added or moved
    // must be matched in each row.
    const std::pair<const char*, Query> queries[] = {
        {"mode", [](Name n) { return GetLocationMode(n).str(); }},
        {"hidden", [](Name n) { return Text(IsHiddenObjectLocation(n)); }},
        {"mini", [](Name n) { return Text(IsMinigameLocation(n)); }},
        {"rush", [](Name n) { return Text(IsRushBlockLocation(n)); }},
        {"save", [](Name n) { return Text(GetLocationSaveScene(n)); }},
        {"groups", [](Name n) { return std::to_string(GetLocationGroupsToSelect(n)); }},
        {"menu", [](Name n) { return Text(IsMainMenuLocation(n)); }},
        {"credits", [](Name n) { return Text(IsCreditsLocation(n)); }},
        {"menus", [](Name n) { return Text(IsMainMenuOrCreditsLocation(n)); }},
        {"phone", [](Name n) { return Text(IsSmartphoneEnabledLocation(n)); }},
        {"enter hall", [](Name n) { return GetLocationEnterTransition(n, Name("hall")).str(); }},
        {"enter cellar", [](Name n) { return GetLocationEnterTransition(n, Name("cellar")).str(); }},
        {"enter attic", [](Name n) { return GetLocationEnterTransition(n, Name("attic")).str(); }},
        {"enter none", [](Name n) { return GetLocationEnterTransition(n, Name()).str(); }},
        {"leave hall", [](Name n) { return GetLocationLeaveTransition(n, Name("hall")).str(); }},
        {"leave attic", [](Name n) { return GetLocationLeaveTransition(n, Name("attic")).str(); }},
    };
    // Each row: the answers of the queries above, in order.
    const std::pair<const char*, std::vector<std::string>> rows[] = {
        {"plain",
         {"", "false", "false", "false", "true", "-1", "false", "false", "false", "true", "", "", "", "", "", ""}},
        {"undescribed",
         {"", "false", "false", "false", "true", "-1", "false", "false", "false", "true", "", "", "", "", "", ""}},
        {"ho",
         {"hiddenobject", "true", "false", "true", "true", "-1", "false", "false", "false", "true", "", "", "", "", "",
          ""}},
        {"ho-calm",
         {"hiddenobject", "true", "false", "false", "true", "-1", "false", "false", "false", "true", "", "", "", "", "",
          ""}},
        {"mini",
         {"minigame", "false", "true", "true", "true", "-1", "false", "false", "false", "true", "", "", "", "", "",
          ""}},
        {"both",
         {"", "false", "false", "false", "true", "-1", "false", "false", "false", "true", "", "", "", "", "", ""}},
        {"stock",
         {"", "false", "false", "false", "false", "-1", "false", "false", "false", "true", "", "", "", "", "", ""}},
        {"no-save",
         {"", "false", "false", "false", "false", "-1", "false", "false", "false", "true", "", "", "", "", "", ""}},
        {"odd",
         {"", "false", "false", "false", "true", "-1", "false", "false", "false", "true", "", "", "", "", "", ""}},
        {"odd-stock",
         {"", "false", "false", "false", "true", "3", "false", "false", "false", "true", "", "", "", "", "", ""}},
        {"menu",
         {"mainmenu", "false", "false", "false", "true", "-1", "true", "false", "true", "false", "", "", "", "", "",
          ""}},
        {"credits",
         {"credits", "false", "false", "false", "true", "-1", "false", "true", "true", "true", "", "", "", "", "", ""}},
        {"t",
         {"", "false", "false", "false", "true", "-1", "false", "false", "false", "true", "fade", "", "swirl", "swirl",
          "", ""}},
        {"t-nodefault",
         {"", "false", "false", "false", "true", "-1", "false", "false", "false", "true", "", "", "", "", "dissolve",
          ""}},
    };
    // Every query runs against every row; at(i) throws if a row is shorter than the query list,
    // and the message names the row and the query that differ.
    for (const auto& row : rows)
        for (size_t i = 0; i < std::size(queries); ++i)
            EXPECT_EQ(queries[i].second(Name(row.first)), row.second.at(i)) << row.first << ": " << queries[i].first;
    // The main menu's name is a fixed lookup that needs no description.
    EXPECT_EQ(GetMainMenuLocationName(), Name("mainmenu"));
}
