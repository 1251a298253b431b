#pragma once

// Item prototypes read from definition texts, a listener that writes what the inventory tells, and a fixture that
// makes the singletons fresh for every test.
#include "core/CSettingsManager.h"
#include "core/CUpdateManager.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/CInventoryTaskFactory.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "interactive/CInventoryListener.h"
#include "interactive/CInventoryListenerList.h"
#include "resources/DocumentIO.h"
#include "tasks/CGameTaskManager.h"
#include "tests/game/play/InventorySingletons.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <string>
#include <vector>

namespace ItemTest
{

using Log = std::vector<std::string>;

/// A "param" element.
inline std::string P(const char* name, const char* type, const char* value)
{
    return std::string("<param name=\"") + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

/// An "item" element of the id with the given "param" children.
inline std::string Item(const char* id, const std::string& params)
{
    return std::string("<item id=\"") + id + "\">" + params + "</item>";
}

/// The "variants" array of the given variant parameter sets (each the "param" children of one entry).
inline std::string Variants(const std::vector<std::string>& variants)
{
    std::string text = "<param name=\"variants\" type=\"array\">";
    for (const std::string& variant : variants)
        text += "<param type=\"params\">" + variant + "</param>";
    return text + "</param>";
}

/// One variant's parameters: its name and view.
inline std::string Variant(const char* name, const char* view, const std::string& more = "")
{
    return P("name", "name", name) + P("view", "resource", view) + more;
}

/// The "item" parameter set of the given flag parameters.
inline std::string Flags(const std::string& params)
{
    return "<param name=\"item\" type=\"params\">" + params + "</param>";
}

inline std::string True(const char* flag)
{
    return P(flag, "bool", "true");
}

/// A regular prototype showing the variant "inventory", with the flags given.
inline std::string Regular(const char* id, const std::string& flags = "")
{
    return Item(id, P("type", "name", "regular") + P("name", "name", id) +
                        Variants({Variant("inventory", (std::string(id) + "-inv").c_str())}) + Flags(flags));
}

/// Parses the text and hands its root to the storage.
inline void LoadItems(const std::string& text, bool clear = false)
{
    TiXmlDocument document;
    const std::string padded = text + std::string(4, '\0');
    ParseDocumentText(document, padded.c_str());
    ASSERT_FALSE(document.Error()) << text;
    CItemProtoStorage::Instance()->LoadItems(document.RootElement(), clear);
}

/// The items of the inventory tests: "coin" stacks (its variants: "inventory" and "pile"), "pebble" stacks without
/// counting, "key" is plain, "note" may be held twice, "rope" and "hook" combine, "map" assembles, "lantern"
/// disassembles, "lens" shows "lens-inventory" in the inventory, "ghost" has no inventory variant and "odd" a type
/// without creator.
inline void LoadInventoryItems()
{
    LoadItems("<items>" +
              Item("coin", P("type", "name", "regular") +
                               Variants({Variant("inventory", "coin-inv"), Variant("pile", "coin-pile")}) +
                               Flags(True("stack"))) +
              Regular("pebble", True("stack") + P("numerical", "bool", "false")) + Regular("key") +
              Regular("note", True("duplicate")) + Regular("rope", True("combine")) + Regular("hook", True("combine")) +
              Regular("map", True("assemble")) + Regular("lantern", True("disassemble")) +
              Item("lens", P("type", "name", "regular") +
                               Variants({Variant("lens-inventory", "lens-inv"), Variant("scene", "lens-scene")}) +
                               Flags(P("variant-inventory", "name", "lens-inventory"))) +
              Item("ghost", P("type", "name", "regular") + Variants({Variant("scene", "ghost-scene")})) +
              Item("odd", P("type", "name", "magic") + Variants({Variant("inventory", "odd-inv")})) + "</items>");
}

// Writes every notice of the inventory: "added coin 5", "removed key 0", "picked key", "dropped key",
// "combine rope hook", "assemble? map", "assemble map", "disassemble? lantern", "disassemble lantern", "changed".
class Recorder : public CInventoryListener
{
  public:
    explicit Recorder(Log& log) : m_log(log)
    {
    }
    void OnInventoryChanged() override
    {
        if (recordChanges)
            m_log.push_back("changed");
    }
    void OnItemAdded(const IInventoryEntryPtr& entry) override
    {
        m_log.push_back("added " + Counted(entry));
    }
    void OnItemRemoved(const IInventoryEntryPtr& entry) override
    {
        m_log.push_back("removed " + Counted(entry));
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
    void OnItemAssembleQuery(const IInventoryEntryPtr& entry, bool* allow) override
    {
        m_log.push_back("assemble? " + Id(entry));
        if (allowAll)
            *allow = true;
    }
    void OnItemAssemble(const IInventoryEntryPtr& entry) override
    {
        m_log.push_back("assemble " + Id(entry));
    }
    void OnItemDisassembleQuery(const IInventoryEntryPtr& entry, bool* allow) override
    {
        m_log.push_back("disassemble? " + Id(entry));
        if (allowAll)
            *allow = true;
    }
    void OnItemDisassemble(const IInventoryEntryPtr& entry) override
    {
        m_log.push_back("disassemble " + Id(entry));
    }

    bool recordChanges = false;
    bool allowAll = false;

  private:
    static std::string Id(const IInventoryEntryPtr& entry)
    {
        return entry ? entry->GetItemId().str() : "(none)";
    }
    static std::string Counted(const IInventoryEntryPtr& entry)
    {
        const CInventoryItemControllerPtr controller = CInventoryItemController::From(entry);
        return Id(entry) + " " + std::to_string(controller ? controller->GetCount() : 0);
    }
    Log& m_log;
};

/// Takes every singleton the items and the inventory touch down after each test.
inline void DestroyItemSingletons()
{
    CHiddenObjectSupervisor::DestroyInstance();
    CGameTaskManager::DestroyInstance();
    ItemTest::DestroyInventoryAndItems();
    CSettingsManager::DestroyInstance();
    CUpdateManager::DestroyInstance();
}

class ItemFixture : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        DestroyItemSingletons();
    }

    static CItemProtoStorage& Storage()
    {
        return *CItemProtoStorage::Instance();
    }
    static CInventory& Inv()
    {
        return *CInventory::Instance();
    }

    TestSupport::LogCapture captured;
};

// An inventory over the test items, with a recorder listening.
class InventoryFixture : public ItemFixture
{
  protected:
    void SetUp() override
    {
        LoadInventoryItems();
        CInventory::AddListener(&recorder);
    }
    void TearDown() override
    {
        CInventory::RemoveListener(&recorder);
        ItemFixture::TearDown();
    }

    /// The row as "id:count" words ("-" for a free slot, "+" for a reserved one).
    static std::string Row()
    {
        std::string text;
        for (const Inventory::SlotPtr& slot : Inv().GetSlots())
        {
            if (!text.empty())
                text += " ";
            if (slot->GetKind() == Inventory::SlotKind::Free)
                text += "-";
            else if (slot->GetKind() == Inventory::SlotKind::Reserved)
                text += "+" + slot->GetName().str();
            else
                text +=
                    slot->GetController()->GetItemId().str() + ":" + std::to_string(slot->GetController()->GetCount());
        }
        return text;
    }
    /// The log since the last look.
    Log Take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }
    /// Runs `fn` with the window's notices written too.
    bool Watched(const std::function<bool()>& fn)
    {
        recorder.recordChanges = true;
        const bool result = fn();
        recorder.recordChanges = false;
        return result;
    }
    static CInventoryItemControllerPtr Controller(const char* id)
    {
        const Inventory::SlotPtr slot = Inv().FindSlot(Name(id));
        return slot ? slot->GetController() : nullptr;
    }

    Log log;
    Recorder recorder{log};
};

} // namespace ItemTest
