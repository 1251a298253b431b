/*
 * Reads the "item" parameters of an item's prototype from the item prototype storage, falling back
 * to one shared empty parameter set when the prototype is missing, and defines the keys of those
 * parameters as names each built once on first use.
 */
#include "game/inventory/ItemProtoParams.h"

#include "core/CParams.h"
#include "game/inventory/CItem.h"
#include "game/inventory/CItemProto.h"
#include "game/inventory/CItemProtoStorage.h"

namespace
{
const CParams& EmptyParams()
{
    // The empty set lives until the program ends, so the references handed out for missing
    // prototypes stay valid.
    static const CParams empty;
    return empty;
}

const CParams& ParamsOf(Name id)
{
    const CItemProto* proto = CItemProtoStorage::Instance()->Find(id);
    return proto ? proto->GetItemParams() : EmptyParams();
}
} // namespace

namespace ItemFlags
{
// Each flag becomes a function returning its own static name, so callers compare against one
// shared key.
#define BRINDLEMOOR_ITEM_FLAG(function, text)                                                                          \
    const Name& function()                                                                                             \
    {                                                                                                                  \
        static const Name key(text);                                                                                   \
        return key;                                                                                                    \
    }
BRINDLEMOOR_ITEM_FLAG(Stack, "stack")
BRINDLEMOOR_ITEM_FLAG(Numerical, "numerical")
BRINDLEMOOR_ITEM_FLAG(Duplicate, "duplicate")
BRINDLEMOOR_ITEM_FLAG(Assemble, "assemble")
BRINDLEMOOR_ITEM_FLAG(Disassemble, "disassemble")
BRINDLEMOOR_ITEM_FLAG(Combine, "combine")
BRINDLEMOOR_ITEM_FLAG(VariantInventory, "variant-inventory")
BRINDLEMOOR_ITEM_FLAG(Obligatory, "obligatory")
#undef BRINDLEMOOR_ITEM_FLAG
} // namespace ItemFlags

const CParams& GetItemProtoParams(const CItem* item)
{
    return item ? ParamsOf(item->GetId()) : EmptyParams();
}

bool GetItemProtoBool(Name id, Name key)
{
    // GetBool's result guards the value: a missing key or a non-bool value gives false, so only an
    // explicit true counts.
    bool value = false;
    return ParamsOf(id).GetBool(key, value) && value;
}

bool GetItemBool(const CItem* item, Name key, bool fallback)
{
    // The fallback is preset in the value that GetBool may overwrite, so it remains when GetBool
    // finds no bool and GetBool's result is not needed.
    bool value = fallback;
    GetItemProtoParams(item).GetBool(key, value);
    return value;
}

Name GetInventoryVariantName(Name id)
{
    static const Name inventory("inventory");
    Name variant;
    // An empty name under the key counts as missing, so a "variant-inventory" of "" gives
    // "inventory", as no key does.
    if (GetTypedParam(ParamsOf(id).ToMap(), ItemFlags::VariantInventory(), variant) && !variant.Empty())
        return variant;
    return inventory;
}
