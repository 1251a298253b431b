// The sample game's item library read from the built pack as the game reads it: the item documents handed over,
// every item made and shown in every variant, with nothing logged as a warning.
#include "ItemFixture.h"

#include "components/IItemFactory.h"
#include "core/Log.h"
#include "game/hiddenobjects/GamePlayEntryPoints.h"
#include "game/inventory/CItemVariant.h"
#include "game/inventory/CItemVariantInfo.h"
#include "game/inventory/ItemProtoParams.h"
#include "render/CHitBody.h"
#include "render/SpriteResource.h"
#include "resources/Buffer.h"
#include "resources/StringTableHandler.h"
#include "tests/render/ResourceFixture.h"
#include "tests/support/LibraryLoading.h"

#include <fstream>

using namespace ItemTest;

namespace
{

// Each test mounts the sample's pack, with the password read from the data directory. Item
// singletons are torn down before the resource fixture.
class SampleItemsTest : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        // The base setup runs first so the resource system exists before the handler is registered
        // and the pack is mounted.
        ResourceFixture::SetUp();
        Resources::RegisterHandler(new Resources::StringTableHandler());
        std::ifstream in(std::string(BRINDLEMOOR_DATA_DIR) + "/zr0.password");
        std::string password;
        // A missing or empty password file stops setup here.
        ASSERT_TRUE(std::getline(in, password)) << "the sample's pack password";
        const std::string pack = std::string(BRINDLEMOOR_GAME_DIR) + "/zr0.pak";
        ASSERT_TRUE(DataSource::Instance()->MountPack(pack.c_str(), password.c_str())) << pack;
    }
    void TearDown() override
    {
        // Item singletons must go before the resources they refer to.
        DestroyItemSingletons();
        ResourceFixture::TearDown();
    }

    /// The records logged at warning level or above.
    std::vector<std::string> Warnings() const
    {
        // Each record at LOG_WARN or above becomes "channel: text", so a failed comparison prints
        // the offending lines, errors included.
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            if (entry.level >= LOG_WARN)
                lines.push_back(entry.channel + ": " + entry.text);
        return lines;
    }
};

TEST_F(SampleItemsTest, TheItemLibraryLoadsWithoutAWarning)
{
    // After Start, the item factory is reachable through IItemFactory::Get. Stop, further down,
    // makes it null again.
    GamePlay::Start();
    EXPECT_NE(IItemFactory::Get(), nullptr) << "the item components reach the item factory";
    EXPECT_EQ(CInventory::Instance()->GetPageSize(), 8u);
    TestSupport::LoadAndPublishLibrary("libraries/lib-items.xml");
    // The library is registered after being loaded, and its id is handed to the game.
    const Resources::ResourceId library = Resources::RegisterLibrary("libraries/lib-items.xml", 0);
    EXPECT_EQ(GamePlay::OnItemLibraryLoaded(library), 2) << "earth and inventory; no air, fire or water";
    CItemProtoStorage& storage = *CItemProtoStorage::Instance();

    // "coin" is in both documents: the earth document, read first, defines it.
    ASSERT_NE(storage.Find(Name("coin")), nullptr);
    EXPECT_EQ(storage.Find(Name("coin"))->GetType(), Name("hiddenobject"));

    // Every item can be made and shows every variant: a picture that loaded and a display text.
    int variants = 0;
    // Each prototype must produce an item with a display text and must accept its inventory
    // variant.
    for (const auto& [id, proto] : storage.GetPrototypes())
    {
        SCOPED_TRACE(id.str());
        const std::unique_ptr<CItem> item = CItemFactory::Instance()->CreateItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->GetDisplayText().empty());
        // The inventory variant's name depends on the item: for "lens" it is "held", not
        // "inventory".
        EXPECT_TRUE(item->SetVariant(GetInventoryVariantName(id))) << "its inventory variant";
        for (const auto& [name, variant] : proto->GetVariants())
        {
            SCOPED_TRACE(name.str());
            // Counts every variant of every prototype; the total is checked after the loop.
            ++variants;
            const CItemVariantInfo* info = variant->GetInfo();
            EXPECT_FALSE(info->GetDisplayText().empty());
            // A null sprite means the picture named by the variant did not load.
            const hgeSprite* sprite = Resources::GetSprite(info->GetViewSpriteName());
            ASSERT_NE(sprite, nullptr) << info->GetViewSpriteName().str();
            EXPECT_GT(sprite->GetWidth(), 0.0f);
            // Only variants named "scene" must have a non-empty hit body.
            if (name == Name("scene"))
            {
                EXPECT_FALSE(info->GetHitBody()->IsEmpty()) << "a scene variant is clicked on its hit body";
            }
        }
    }
    EXPECT_EQ(variants, 26);
    EXPECT_EQ(storage.Find(Name("coin"))->FindVariant(Name("scene"))->GetInfo()->GetDisplayText(), "A glint of brass");
    EXPECT_EQ(storage.Find(Name("lens"))->FindVariant(Name("held"))->GetInfo()->GetDisplayText(), "Reading lens");

    // The plot's items behave as their flags say.
    struct Flag
    {
        const char* id;
        const char* flag;
    };
    const Flag flags[] = {{"coin", "stack"},          {"rope", "combine"},      {"hook", "combine"},
                          {"note", "duplicate"},      {"map-left", "assemble"}, {"map-right", "assemble"},
                          {"lantern", "disassemble"}, {"quill", "obligatory"},  {"loft-key", "obligatory"}};
    for (const Flag& f : flags)
        EXPECT_TRUE(GetItemProtoBool(Name(f.id), Name(f.flag))) << f.id << " " << f.flag;
    EXPECT_EQ(GetInventoryVariantName(Name("lens")), Name("held"));
    CInventory& inventory = *CInventory::Instance();
    // Nine additions are expected to fill eight slots while the coin count stays 2, so two of the
    // additions share a slot.
    for (const char* id : {"coin", "coin", "note", "note", "lens", "rope", "hook", "lantern", "map-left"})
        EXPECT_TRUE(inventory.AddItemNow(Name(id), 1)) << id;
    EXPECT_EQ(inventory.GetSlotCount(), 8u);
    EXPECT_EQ(inventory.GetItemCount(Name("coin")), 2u);
    EXPECT_EQ(inventory.GetItemVariant(Name("lens")), Name("held"));
    // A store, clear and restore round trip must give back the same slot count and the same coin
    // count.
    ASSERT_TRUE(GamePlay::StoreInventory());
    inventory.Clear();
    ASSERT_TRUE(GamePlay::RestoreInventory());
    EXPECT_EQ(inventory.GetSlotCount(), 8u);
    EXPECT_EQ(inventory.GetItemCount(Name("coin")), 2u);
    GamePlay::Stop();
    EXPECT_EQ(IItemFactory::Get(), nullptr);

    // The inventory's sounds are in the pack.
    for (const char* sound : {"sounds/items/inventory-item-add.wav", "sounds/items/inventory-item-remove.wav"})
    {
        FileSystem::BufferPtr wave;
        // Only the success of LoadFile is checked; the buffer is not examined.
        EXPECT_TRUE(DataSource::Instance()->LoadFile(sound, wave)) << sound;
    }

    // Placed last so that a warning from any step above fails the test.
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

} // namespace
