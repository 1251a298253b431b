#pragma once

#include "core/StringEdict.h"

class CItem;
class CParams;

// How the inventory reads the "item" parameters of an item's prototype. Main thread only.

/// The "item" parameters of the prototype of the item's id; an empty set for a null item or a missing prototype.
const CParams& GetItemProtoParams(const CItem* item);
/// The bool under `key` in the "item" parameters of the prototype of `id`; false when the prototype, the key or
/// a bool value is missing.
bool GetItemProtoBool(Name id, Name key);
/// The bool under `key` in GetItemProtoParams(item); `fallback` without an item, a key or a bool value.
bool GetItemBool(const CItem* item, Name key, bool fallback);
/// The name under "variant-inventory" in the prototype's "item" parameters, else "inventory" (also without a
/// prototype, or when the value is not a name).
Name GetInventoryVariantName(Name id);

namespace ItemFlags
{
// The keys of the "item" parameters.
const Name& Stack();
const Name& Numerical();
const Name& Duplicate();
const Name& Assemble();
const Name& Disassemble();
const Name& Combine();
const Name& VariantInventory();
const Name& Obligatory();
} // namespace ItemFlags
