/*
 * Turns an item definition's raw parameter map into a prototype's typed fields and its variants,
 * then empties the raw maps. Each key is read only when its value has the expected type. A variant
 * without its own readable display name takes the prototype's, so the prototype's display name
 * must be read before the variants.
 */
#include "game/inventory/CItemProto.h"

#include "core/CParamValue.h"
#include "game/inventory/CItemVariant.h"

namespace
{
const Name& TypeKey()
{
    static const Name key("type");
    return key;
}
const Name& NameKey()
{
    static const Name key("name");
    return key;
}
const Name& DisplayNameKey()
{
    static const Name key("displayname");
    return key;
}
const Name& StringTableKey()
{
    static const Name key("string-table");
    return key;
}
const Name& VariantsKey()
{
    static const Name key("variants");
    return key;
}
const Name& ItemKey()
{
    static const Name key("item");
    return key;
}
const Name& ViewKey()
{
    static const Name key("view");
    return key;
}
const Name& HitBodyKey()
{
    static const Name key("hitbody");
    return key;
}

/// Whether the map holds a display name the localized string can read: a name or a string.
bool HasReadableDisplayName(const ParamMap& params)
{
    const int kind = GetParamType(params, DisplayNameKey());
    return kind == typeName || kind == typeString;
}
} // namespace

CItemProto::CItemProto() = default;

CItemProto::~CItemProto() = default;

CItemVariant* CItemProto::FindVariant(Name name) const
{
    auto found = m_variants.find(name);
    return found == m_variants.end() ? nullptr : found->second.get();
}

void CItemProto::ReadParams()
{
    const ParamMap& raw = m_rawParams.ToMap();
    GetTypedParam(raw, TypeKey(), m_type);
    GetTypedParam(raw, NameKey(), m_name);
    if (HasReadableDisplayName(raw))
        m_displayName.ReadParams(raw, DisplayNameKey(), StringTableKey());

    const CParamValue* variants = nullptr;
    // Only an array under "variants" is read, and within it only map entries; anything else is
    // skipped silently.
    if (FindParamValue(raw, VariantsKey(), &variants))
        if (const ParamValueArray* entries = variants->TryGet<ParamValueArray>())
            for (const CParamValue& entry : *entries)
            {
                const ParamMap* params = entry.TryGet<ParamMap>();
                if (!params)
                    continue;
                // Each variant is read before it is keyed, because its key comes from its own
                // "name" parameter; without one it keys under its default name.
                auto variant = std::make_unique<CItemVariant>(this);
                variant->m_rawParams.Assign(*params);
                ReadVariant(*variant);
                const Name name = variant->GetName();
                m_variants[name] = std::move(variant); // a variant of the same name goes
            }

    ParamMap item;
    if (GetTypedParam(raw, ItemKey(), item))
        m_itemParams.Assign(item);
    m_rawParams.Reset();
}

void CItemProto::ReadVariant(CItemVariant& variant)
{
    const ParamMap& raw = variant.m_rawParams.ToMap();
    GetTypedParam(raw, NameKey(), variant.m_name);
    GetTypedParam(raw, ViewKey(), variant.m_view);
    if (HasReadableDisplayName(raw))
        variant.m_displayName.ReadParams(raw, DisplayNameKey(), StringTableKey());
    else
        variant.m_displayName = m_displayName;
    // Only a map under "hitbody" is kept; GetInfo later reads these parameters into the record's
    // hit body.
    ParamMap hitBody;
    if (GetTypedParam(raw, HitBodyKey(), hitBody))
        variant.m_hitBodyParams.Assign(hitBody);
    variant.m_rawParams.Reset();
}
