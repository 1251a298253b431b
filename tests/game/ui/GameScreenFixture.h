#pragma once

// The game screen's panels over the interface fixture: item prototypes whose inventory pictures are sprites of a
// test library, the inventory with a page of eight slots, the interface manager's panels, and the scene manager
// for the pictures of items on their way into the inventory.
#include "PhoneFixture.h"
#include "core/CSettingsManager.h"
#include "game/interface/CursorTypes.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/CInventoryTaskFactory.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/screens/ItemTransferController.h"
#include "game/screens/uiGameScreenPanels.h"
#include "game/screens/uiInventory.h"
#include "game/screens/uiInventorySupervisor.h"
#include "game/screens/uiInventoryWidget.h"
#include "gui/CHand.h"
#include "interactive/CInventoryListenerList.h"
#include "resources/DocumentIO.h"
#include "scene/CSceneManager.h"
#include "tests/game/play/InventorySingletons.h"
#include "text/FontResource.h"

namespace GameScreenTest
{

using UiTest::Log;

/// A regular item prototype of `id` whose variants are given as (name, view) pairs, the first the inventory's,
/// with a display name and "item" flags (bool parameters set true).
inline std::string ItemProto(const std::string& id, std::vector<std::pair<std::string, std::string>> variants,
                             std::vector<std::string> flags = {}, const std::string& displayName = "")
{
    auto param = [](const std::string& name, const char* type, const std::string& value) {
        return "<param name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
    };
    std::string text = "<item id=\"" + id + "\">" + param("type", "name", "regular") + param("name", "name", id);
    if (!displayName.empty())
        text += param("displayname", "string", displayName);
    text += "<param name=\"variants\" type=\"array\">";
    for (const auto& variant : variants)
        text += "<param type=\"params\">" + param("name", "name", variant.first) +
                param("view", "resource", variant.second) + "</param>";
    text += "</param><param name=\"item\" type=\"params\">";
    for (const std::string& flag : flags)
        text += param(flag, "bool", "true");
    return text + "</param></item>";
}

// Writes the inventory's notices: "picked key", "dropped key", "combine rope hook", "assemble map"; with
// `allowAll` it allows every assembly.
class Recorder : public CInventoryListener
{
  public:
    explicit Recorder(Log& log) : m_log(log)
    {
    }
    void OnItemPicked(const IInventoryEntryPtr& entry) override
    {
        m_log.push_back("picked " + Id(entry));
    }
    void OnItemDropped(const IInventoryEntryPtr& entry) override
    {
        m_log.push_back("dropped " + Id(entry));
    }
    void OnItemCombine(const IInventoryEntryPtr& a, const IInventoryEntryPtr& b) override
    {
        m_log.push_back("combine " + Id(a) + " " + Id(b));
    }
    void OnItemAssembleQuery(const IInventoryEntryPtr&, bool* allow) override
    {
        if (allowAll)
            *allow = true;
    }
    void OnItemAssemble(const IInventoryEntryPtr& entry) override
    {
        m_log.push_back("assemble " + Id(entry));
    }

    bool allowAll = false;

  private:
    static std::string Id(const IInventoryEntryPtr& entry)
    {
        return entry ? entry->GetItemId().str() : "(none)";
    }
    Log& m_log;
};

class GameScreenFixture : public PhoneTest::PhoneFixture
{
  protected:
    void SetUp() override
    {
        PhoneTest::PhoneFixture::SetUp();
        WriteImage("items.png", 64, 64);
        std::string sprites = PhoneTest::Entry("texture", "items", PhoneTest::Param("filename", "items.png"));
        for (const char* name : {"coin-inv", "key-inv", "rope-inv", "hook-inv", "map-inv", "note-inv", "pebble-inv",
                                 "lantern-inv", "lens-inv", "lens-scene", "coin-pile", "ui-inventory-twirl"})
            sprites += Sprite(name, "items", 48, 48);
        // The balloons' and counts' font from Debian's DejaVu face.
        const std::string face = TestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        ASSERT_FALSE(face.empty()) << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(TestSupport::WriteFile(resources->folder / "sans.ttf", face));
        sprites += PhoneTest::Entry("fontx", "font-clayplate",
                                    PhoneTest::Param("filename", "sans.ttf") + PhoneTest::Param("size", "14"));
        LoadLibrary("items.xml", sprites);
        std::string items = "<items>";
        items += ItemProto("coin", {{"inventory", "coin-inv"}, {"pile", "coin-pile"}}, {"stack"});
        items += ItemProto("pebble", {{"inventory", "pebble-inv"}}, {"stack"});
        for (const char* plain : {"key", "note", "lantern"})
            items += ItemProto(plain, {{"inventory", std::string(plain) + "-inv"}});
        items += ItemProto("rope", {{"inventory", "rope-inv"}}, {"combine"});
        items += ItemProto("hook", {{"inventory", "hook-inv"}}, {"combine"});
        items += ItemProto("map", {{"inventory", "map-inv"}}, {"assemble"});
        items += ItemProto("lens", {{"scene", "lens-scene"}, {"inventory", "lens-inv"}});
        items += ItemProto("gem", {{"inventory", "key-inv"}}, {}, "Green gem");
        TiXmlDocument document;
        const std::string padded = items + "</items>" + std::string(4, '\0');
        ParseDocumentText(document, padded.c_str());
        ASSERT_FALSE(document.Error());
        CItemProtoStorage::Instance()->LoadItems(document.RootElement(), false);
        TheInventory()->SetPageSize(8);
        Interfaces()->CreateInterfaces();
    }

    void TearDown() override
    {
        ItemTransferController::DestroyInstance();
        uiInventorySupervisor::DestroyInstance();
        PhoneTest::PhoneFixture::TearDown();
        CSceneManager::DestroyInstance();
        CHand::DestroyInstance();
        CGameTaskManager::DestroyInstance();
        ItemTest::DestroyInventoryAndItems();
    }

    static hgexFont* TestFont()
    {
        return Resources::GetFontX(ResourceName("font-clayplate"));
    }
    static CInventory* TheInventory()
    {
        return CInventory::Instance();
    }
    static uiInventorySupervisor* Supervisor()
    {
        return uiInventorySupervisor::Instance();
    }
    uiInventory* Panel()
    {
        return dynamic_cast<uiInventory*>(Interfaces()->GetInventory());
    }
    template <class PanelType> PanelType* Find(const char* id)
    {
        return dynamic_cast<PanelType*>(Interfaces()->FindInterface(Name(id)));
    }
    /// Attaches and activates the inventory panel and lets the strip update once.
    void ShowInventory()
    {
        ASSERT_TRUE(Panel()->Attach());
        ASSERT_TRUE(Panel()->RequestActivate());
        Frame();
    }
    /// Adds the items one by one (count 1 each unless given as "coin*3").
    static void Add(std::initializer_list<const char*> items)
    {
        for (const char* item : items)
        {
            std::string name = item;
            uint32_t count = 1;
            const size_t star = name.find('*');
            if (star != std::string::npos)
            {
                count = static_cast<uint32_t>(std::stoul(name.substr(star + 1)));
                name.resize(star);
            }
            ASSERT_TRUE(TheInventory()->AddItemNow(Name(name.c_str()), count)) << name;
        }
    }
    /// The controller of the item's slot.
    static CInventoryItemControllerPtr Controller(const char* item)
    {
        const Inventory::SlotPtr slot = TheInventory()->FindSlot(Name(item));
        return slot ? slot->GetController() : nullptr;
    }
    /// The id of the item in hand, "" for none.
    static std::string HandId()
    {
        const CInventoryItemControllerPtr& hand = TheInventory()->GetHand();
        return hand ? hand->GetItemId().str() : "";
    }
    /// One widget update (the strip drives the supervisor) and a pump.
    void Frame(float dt = 1.0f / 30.0f)
    {
        toolkit->Update(dt);
        Pump();
    }
    /// The screen point in the middle of visible cell `v` of the strip.
    void CellCentre(int32_t v, int& x, int& y)
    {
        const Box2<float> strip = Panel()->GetSlotStrip()->GetScreenRect();
        x = static_cast<int>(strip.min.x) + 80 * v + 40;
        y = static_cast<int>(strip.min.y) + 37;
    }
    /// Moves the pointer to the middle of cell `v`, lets the strip see it.
    void HoverCell(int32_t v)
    {
        int x = 0, y = 0;
        CellCentre(v, x, y);
        Mouse(SystemEventType::MouseMove, x, y);
        Pump();
        Frame();
    }
};

} // namespace GameScreenTest
