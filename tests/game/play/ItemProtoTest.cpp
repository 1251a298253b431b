// Item prototypes read from definition documents, their variants and variant records, and the parameters the
// inventory reads from them.
#include "ItemFixture.h"

#include "game/inventory/CItemVariant.h"
#include "game/inventory/CItemVariantInfo.h"
#include "game/inventory/ItemProtoParams.h"
#include "render/CHitBody.h"

using namespace ItemTest;

namespace
{

using ItemProtoTest = ItemFixture;

// Two documents go into the same storage in turn. The first "lamp" is kept, and elements with an
// empty id, no id or another element name leave no prototype, so only "cup", "lamp" and "rock" are
// expected to remain.
TEST_F(ItemProtoTest, TheFirstDefinitionOfAnIdStaysAndUnreadableElementsAreSkipped)
{
    // Two documents handed over in turn, as the item library hands its documents over; the earlier defines "lamp".
    LoadItems("<earth>" + Item("lamp", P("name", "name", "earth-lamp")) + Item("", P("name", "name", "nameless")) +
              "<item>" + P("name", "name", "no-id") + "</item><thing id=\"thing\"/>" +
              Item("rock", P("name", "name", "rock")) + "</earth>");
    // This "lamp" comes after the first one and is expected to be ignored, while "cup" from the
    // same document is still added.
    LoadItems("<inventory>" + Item("lamp", P("name", "name", "inventory-lamp")) +
              Item("cup", P("name", "name", "cup")) + "</inventory>");

    ASSERT_NE(Storage().Find(Name("lamp")), nullptr);
    EXPECT_EQ(Storage().Find(Name("lamp"))->GetName(), Name("earth-lamp"));
    std::vector<std::string> ids;
    // The ids are sorted before they are compared, so the check does not depend on the order in
    // which the storage hands its prototypes back.
    for (const auto& [id, proto] : Storage().GetPrototypes())
        ids.push_back(id.str());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"cup", "lamp", "rock"})) << "no empty id, no element of another name";
    EXPECT_EQ(Storage().Find(Name("thing")), nullptr);

    // Loading with the clear flag starts afresh; a null root loads nothing.
    LoadItems("<items>" + Item("lamp", P("name", "name", "new-lamp")) + "</items>", true);
    // A clear load drops all three earlier prototypes and keeps only the new "lamp", so the count
    // goes from three to one.
    EXPECT_EQ(Storage().GetPrototypes().size(), 1u);
    EXPECT_EQ(Storage().Find(Name("lamp"))->GetName(), Name("new-lamp"));
    // This calls the storage directly because LoadItems always parses a text first. A null root
    // must leave the single prototype in place.
    Storage().LoadItems(nullptr, false);
    EXPECT_EQ(Storage().GetPrototypes().size(), 1u);
}

TEST_F(ItemProtoTest, VariantsTakeTheLastOfANameAndThePrototypesDisplayName)
{
    // The variants array holds three parameter sets with an int entry between them. The int is
    // expected to be skipped and the second "scene" to replace the first. "stray" sits beside the
    // known parameters.
    LoadItems("<items>" +
              Item("lens", P("type", "name", "hiddenobject") + P("displayname", "string", "Reading lens") +
                               "<param name=\"variants\" type=\"array\"><param type=\"params\">" +
                               Variant("scene", "lens-first") + "</param><param type=\"int\" value=\"3\"/>" +
                               "<param type=\"params\">" +
                               Variant("inventory", "lens-inv", P("displayname", "string", "Lens (held)")) +
                               "</param><param type=\"params\">" + Variant("scene", "lens-second") +
                               "</param></param>" + "<param name=\"stray\" type=\"int\" value=\"7\"/>") +
              "</items>");
    CItemProto* lens = Storage().Find(Name("lens"));
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(lens->GetVariants().size(), 2u) << "the entry that is no parameter set is skipped";
    ASSERT_NE(lens->FindVariant(Name("scene")), nullptr);
    EXPECT_EQ(lens->FindVariant(Name("scene"))->GetView(), ResourceName("lens-second")) << "the later entry wins";

    // "scene" has no display name of its own, so its text is expected to come from the prototype's
    // "displayname". "inventory" carries its own display name.
    CItemVariantInfo* scene = lens->FindVariant(Name("scene"))->GetInfo();
    EXPECT_EQ(scene->GetDisplayText(), "Reading lens") << "the prototype's display name";
    EXPECT_EQ(lens->FindVariant(Name("inventory"))->GetInfo()->GetDisplayText(), "Lens (held)");
    EXPECT_TRUE(lens->GetRawParams().ToMap().empty()) << "the definition's parameters are dropped once read";
}

TEST_F(ItemProtoTest, APrototypeWithoutItemParametersReadsItsDefaults)
{
    LoadItems("<items>" + Item("plain", P("type", "name", "regular")) +
              Item("stringly", P("type", "string", "regular") +
                                   Flags(P("variant-inventory", "string", "special") + True("stack"))) +
              "</items>");
    // Each case names an item flag, the fallback handed to GetItemBool, and the value expected for
    // "plain", which has no "item" parameter set.
    struct Case
    {
        const char* key;
        bool fallback;
        bool expected;
    };
    // Every flag reads false from the prototype. Only "numerical" gets true as its fallback and
    // expects true back, which shows that an absent flag yields the fallback.
    const Case cases[] = {{"stack", false, false},       {"duplicate", false, false}, {"assemble", false, false},
                          {"disassemble", false, false}, {"combine", false, false},   {"obligatory", false, false},
                          {"numerical", true, true}};
    CItemFactory::Instance();
    const std::unique_ptr<CItem> item = CItemFactory::Instance()->CreateItem(Name("plain"));
    ASSERT_NE(item, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetItemProtoBool(Name("plain"), Name(c.key)), false);
        EXPECT_EQ(GetItemBool(item.get(), Name(c.key), c.fallback), c.expected);
    }
    // "plain" names no "variant-inventory" and "missing" has no prototype, so both are expected to
    // fall back to "inventory".
    EXPECT_EQ(GetInventoryVariantName(Name("plain")), Name("inventory"));
    EXPECT_EQ(GetInventoryVariantName(Name("missing")), Name("inventory"));
    EXPECT_TRUE(GetItemProtoParams(nullptr).ToMap().empty());

    // "type" as a string is no type: no item can be made; "variant-inventory" as a string names no variant.
    EXPECT_TRUE(Storage().Find(Name("stringly"))->GetType().Empty());
    // A "type" given as a string leaves the type empty, so the factory is expected to return null
    // for "stringly".
    EXPECT_EQ(CItemFactory::Instance()->CreateItem(Name("stringly")), nullptr);
    EXPECT_EQ(GetInventoryVariantName(Name("stringly")), Name("inventory"));
    // The flags under "item" are still read even though the string-typed variant name is ignored.
    EXPECT_TRUE(GetItemProtoBool(Name("stringly"), Name("stack")));
}

TEST_F(ItemProtoTest, AVariantRecordIsBuiltOnceWithItsHitBody)
{
    // The hit body has one proxy shape: a circle of radius 10.
    const std::string circle = "<param name=\"hitbody\" type=\"params\"><param name=\"proxy\" type=\"params\">" +
                               P("shape", "name", "circle") + P("radius", "float", "10") + "</param></param>";
    LoadItems("<items>" +
              Item("coin", P("type", "name", "regular") +
                               Variants({Variant("scene", "coin-scene", circle), Variant("inventory", "coin-inv")})) +
              "</items>");
    CItemVariant* scene = Storage().Find(Name("coin"))->FindVariant(Name("scene"));
    ASSERT_NE(scene, nullptr);
    // The variant record is not built until GetInfo is first called.
    EXPECT_FALSE(scene->HasInfo()) << "built on first use";
    CItemVariantInfo* info = scene->GetInfo();
    CHitBody* body = info->GetHitBody();
    // Repeated GetInfo and GetHitBody calls must return the same objects rather than building new
    // ones.
    EXPECT_EQ(scene->GetInfo(), info);
    EXPECT_EQ(info->GetHitBody(), body) << "one hit body";
    EXPECT_EQ(info->GetName(), Name("scene"));
    EXPECT_EQ(info->GetViewSpriteName(), ResourceName("coin-scene"));
    // Relative to the origin, (6,6) lies about 8.49 away, inside radius 10, and (9,9) lies about
    // 12.73 away, outside it. These checks therefore expect the circle to be centred at the
    // origin.
    EXPECT_TRUE(body->TestPoint(6, 6));
    EXPECT_FALSE(body->TestPoint(9, 9));

    // A variant without "hitbody" still has a body, which nothing hits.
    CItemVariantInfo* inventory = Storage().Find(Name("coin"))->FindVariant(Name("inventory"))->GetInfo();
    // The body is never null, even without a "hitbody" parameter, but it is empty.
    ASSERT_NE(inventory->GetHitBody(), nullptr);
    EXPECT_TRUE(inventory->GetHitBody()->IsEmpty());
}

} // namespace
