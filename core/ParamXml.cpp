/*
 * Converts parameter values to and from "param" XML elements. A read takes the kind from the
 * "type" attribute through ReadType and parses "value" in ReadContent. Arrays recurse through
 * ReadParamArray and maps through ReadParamsElement. Three thread-local states shape the calls: a
 * count of live ParamExactFloatScope objects switches WriteContent to round-trip float text, the
 * outermost ParamReadScope holds the array-element budget every nested read draws on, and a stack
 * of ParamReadNotes collects the names of skipped elements. Writing mirrors reading:
 * WriteParamValue sets name and type, then writes array children with "index", nested map children
 * or a scalar "value".
 */
#include "core/ParamXml.h"

#include "core/CParamValue.h"
#include "core/Log.h"
#include "core/Spline.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"

#include <tinyxml.h>

#include <memory>
#include <new>

namespace
{

// One row of the table that links a "type" word to a kind; ReadType looks rows up by word and
// TypeText looks them up by kind.
struct TypeName
{
    const char* text;
    ParamValueType type;
};

// TypeText returns the first row whose kind matches, so that row's word is the one a write puts in
// "type".
constexpr TypeName kTypeNames[] = {
    {"int", typeInt},       {"uint", typeUnsigned}, {"bool", typeBool},         {"float", typeFloat},
    {"string", typeString}, {"name", typeName},     {"resource", typeResource}, {"float2", typeVector2f},
    {"int2", typeVector2i}, {"rectf", typeBox2f},   {"rect", typeBox2i},        {"transform", typeTransform},
    {"color", typeColor},   {"guid", typeGUID},     {"array", typeArray},       {"params", typeParams},
};

/// The kind named by "type"; string when absent or empty, typeUnknown for a word outside the table.
ParamValueType ReadType(const TiXmlElement* element)
{
    const char* text = element->Attribute("type");
    if (!text || !*text)
        return typeString;
    // The comparison ignores letter case, so "Float2" and "float2" both give typeVector2f.
    for (const TypeName& entry : kTypeNames)
        if (EqualsNoCase(text, entry.text))
            return entry.type;
    return typeUnknown;
}

const char* TypeText(int type)
{
    // Kinds with no row, such as typeEmpty and typeReference, give null here, which makes
    // WriteParamValue refuse the value.
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type)
            return entry.text;
    return nullptr;
}

/// Reads the content of kind `type` from the element; `value` changes only on success.
bool ReadContent(const TiXmlElement* element, ParamValueType type, CParamValue& value)
{
    // This is null when "value" is absent and goes to each parser as it is; the array and map
    // kinds ignore it and read child elements instead.
    const char* text = element->Attribute("value");
    switch (type)
    {
    case typeInt: {
        int32_t v = 0;
        if (!TryParseInt(text, v))
            return false;
        value.SetInt(v);
        return true;
    }
    case typeUnsigned: {
        uint32_t v = 0;
        if (!TryParseUnsigned(text, v))
            return false;
        value.SetUnsigned(v);
        return true;
    }
    case typeBool: {
        bool v = false;
        if (!ParseBool(text, v))
            return false;
        value.SetBool(v);
        return true;
    }
    case typeFloat: {
        float v = 0.0f;
        if (!TryParseFloat(text, v))
            return false;
        value.SetFloat(v);
        return true;
    }
    // A string accepts an empty "value" but refuses a missing one.
    case typeString:
        if (!text)
            return false;
        value.SetString(text);
        return true;
    case typeName: {
        // A name that comes out empty is refused, so a name value is never stored empty.
        const Name name(text);
        if (name.Empty())
            return false;
        value.SetName(name);
        return true;
    }
    case typeResource: {
        const ResourceName name(text);
        if (name.Empty())
            return false;
        value.SetResource(name);
        return true;
    }
    case typeVector2f: {
        float v[2];
        if (!ParseFloatList(text, v, 2))
            return false;
        value.SetVector2f(Vector2<float>(v[0], v[1]));
        return true;
    }
    case typeVector2i: {
        int32_t v[2];
        if (!ParseIntList(text, v, 2))
            return false;
        value.SetVector2i(Vector2<int32_t>(v[0], v[1]));
        return true;
    }
    case typeBox2f: {
        float v[4];
        if (!ParseFloatList(text, v, 4))
            return false;
        value.SetBox2f(Box2<float>(v[0], v[1], v[2], v[3]));
        return true;
    }
    case typeBox2i: {
        int32_t v[4];
        if (!ParseIntList(text, v, 4))
            return false;
        value.SetBox2i(Box2<int32_t>(v[0], v[1], v[2], v[3]));
        return true;
    }
    case typeTransform: {
        EX::Transform transform;
        if (!ParseTransformText(text, transform))
            return false;
        value.SetTransform(transform);
        return true;
    }
    case typeColor: {
        // The colour starts as opaque black and the text is parsed over it; the result is stored
        // only when ParseColorText succeeds.
        Color color(0.0f, 0.0f, 0.0f, 1.0f);
        if (!ParseColorText(text, color))
            return false;
        value.SetColor(color);
        return true;
    }
    case typeGUID: {
        Guid guid{};
        if (!ParseGuidText(text, guid))
            return false;
        value.SetGUID(guid);
        return true;
    }
    case typeArray: {
        ParamValueArray array;
        // A nested array recurses, and its ParamReadScope finds the outer one already installed,
        // so nested elements draw on the same budget.
        if (!ReadParamArray(element, array))
            return false;
        value.GetVariant() = std::move(array);
        return true;
    }
    case typeParams: {
        ParamMap map;
        // The result is not checked because element is non-null here, and ReadParamsElement fails
        // only for null; a map with no children reads as an empty map.
        ReadParamsElement(element, map);
        value.GetVariant() = std::move(map);
        return true;
    }
    default:
        return false;
    }
}

// Counts the live ParamExactFloatScope objects on this thread; a count rather than a flag lets
// scopes nest, and exact output lasts until the outermost one ends.
thread_local int s_exactFloatScopes = 0;

/// The float members of a value, each in the form that reads back the same, single spaces between.
template <size_t N> std::string ExactFloats(const float (&members)[N])
{
    std::string text;
    for (size_t i = 0; i < N; ++i)
        text += (i ? " " : "") + FormatFloatExact(members[i]);
    return text;
}

/// Sets "value" to the text form of a scalar kind.
bool WriteContent(TiXmlElement* element, const CParamValue& value)
{
    // In exact mode only float, float2 and rectf values are diverted; every other kind, and every
    // float when no scope is alive, falls to the switch below.
    if (s_exactFloatScopes > 0)
    {
        if (value.GetType() == typeFloat)
            return WriteParamText(element, "value", FormatFloatExact(value.GetFloat()));
        if (const Vector2<float>* vector = value.TryGet<Vector2<float>>())
        {
            const float members[] = {vector->x, vector->y};
            return WriteParamText(element, "value", ExactFloats(members));
        }
        if (const Box2<float>* box = value.TryGet<Box2<float>>())
        {
            // The members go in the order min x, min y, max x, max y, which is the order
            // ReadContent passes four numbers to Box2's constructor.
            const float members[] = {box->min.x, box->min.y, box->max.x, box->max.y};
            return WriteParamText(element, "value", ExactFloats(members));
        }
    }
    switch (value.GetType())
    {
    case typeInt:
        return WriteParamInt(element, "value", value.GetInt());
    case typeUnsigned:
        return WriteParamUInt(element, "value", value.GetUnsigned());
    case typeBool:
        return WriteParamBool(element, "value", value.GetBool());
    case typeFloat:
        return WriteParamFloat(element, "value", value.GetFloat());
    case typeString:
        return WriteParamText(element, "value", value.GetStdString());
    case typeName:
        return WriteNameAttribute(element, "value", value.GetName());
    case typeResource:
        return WriteResourceAttribute(element, "value", value.GetResource());
    case typeVector2f:
        return WriteParamVector(element, *value.TryGet<Vector2<float>>());
    case typeVector2i:
        return WriteParamVector(element, *value.TryGet<Vector2<int32_t>>());
    case typeBox2f:
        return WriteParamBox(element, *value.TryGet<Box2<float>>());
    case typeBox2i:
        return WriteParamBox(element, *value.TryGet<Box2<int32_t>>());
    case typeTransform:
        return WriteTransformParam(element, "value", *value.TryGet<EX::Transform>());
    case typeColor:
        return WriteParamColor(element, "value", *value.TryGet<Color>());
    case typeGUID:
        return WriteGuidAttribute(element, "value", value.GetGUID());
    default:
        return false;
    }
}

// Points to the outermost live ParamReadScope on this thread, or is null; only that scope's
// m_remaining is ever drawn on.
thread_local ParamReadScope* s_readScope = nullptr;
// Points to the innermost live ParamReadNotes; each one keeps the one before it in m_outer, so
// together they form a stack.
thread_local ParamReadNotes* s_readNotes = nullptr;

const char* ArrayName(const TiXmlElement* element)
{
    // Log messages show an empty name rather than passing null to %s.
    const char* name = element->Attribute("name");
    return name ? name : "";
}

void WarnBudgetSpent(const TiXmlElement* element, int32_t size)
{
    LogPrint(LOG_WARN, "io.xml", "Array \"%s\" of size %d skipped: too many array elements in one document",
             ArrayName(element), size);
}

} // namespace

ParamExactFloatScope::ParamExactFloatScope()
{
    ++s_exactFloatScopes;
}

ParamExactFloatScope::~ParamExactFloatScope()
{
    --s_exactFloatScopes;
}

ParamReadScope::ParamReadScope(int64_t budget)
{
    // A scope made while another is installed does nothing, so its budget argument is ignored and
    // nested reads share the outer budget.
    if (s_readScope)
        return;
    s_readScope = this;
    m_owner = true;
    m_remaining = budget;
}

ParamReadScope::~ParamReadScope()
{
    // Only the scope that installed itself clears the pointer; scopes are locals, so inner ones
    // end before the outer one.
    if (m_owner)
        s_readScope = nullptr;
}

bool ParamReadScope::Take(int64_t count)
{
    // Nothing can be taken without an installed scope, and negative counts are refused. Example:
    // with 4000000 remaining, Take(1000000) succeeds four times and a fifth call fails, leaving 0.
    if (!s_readScope || count < 0 || count > s_readScope->m_remaining)
        return false;
    s_readScope->m_remaining -= count;
    return true;
}

// Pushes this object onto the thread's stack; the destructor pops back to m_outer, so notes must
// end in reverse order of creation.
ParamReadNotes::ParamReadNotes() : m_outer(s_readNotes)
{
    s_readNotes = this;
}

ParamReadNotes::~ParamReadNotes()
{
    s_readNotes = m_outer;
}

void ParamReadNotes::Note(const TiXmlElement* element, const TiXmlElement* parent)
{
    if (!s_readNotes)
        return;
    // An unnamed element, such as an array item, is reported under its parent's name; an
    // unreadable item of array "points" is noted as "points".
    const char* name = element->Attribute("name");
    if ((!name || !*name) && parent)
        name = parent->Attribute("name");
    s_readNotes->m_skipped.emplace_back(name ? name : "");
}

bool ReadParamValue(const TiXmlElement* element, Name& key, CParamValue& value)
{
    if (!element)
        return false;
    // Installs a budget when this is the outermost read, so a value read on its own still has a
    // bounded budget for any arrays inside it.
    ParamReadScope scope;
    // The key is set before the type is checked, so the caller gets it even when the value fails.
    key = Name(element->Attribute("name"));
    const ParamValueType type = ReadType(element);
    if (type == typeUnknown)
        return false;
    return ReadContent(element, type, value);
}

bool ReadParamsElement(const TiXmlElement* element, ParamMap& map)
{
    if (!element)
        return false;
    // Gives a map read on its own one budget covering every array among its children.
    ParamReadScope scope;
    for (const TiXmlElement* child = element->FirstChildElement("param"); child;
         child = child->NextSiblingElement("param"))
    {
        Name key;
        CParamValue value;
        // A child that reads but has no name is noted and dropped, as is one that fails; a
        // repeated name replaces the earlier value through operator[].
        if (ReadParamValue(child, key, value) && !key.Empty())
            map[key] = std::move(value);
        else
            ParamReadNotes::Note(child, element);
    }
    return true;
}

bool ReadParamArray(const TiXmlElement* element, ParamValueArray& array)
{
    if (!element)
        return false;
    int32_t size = -1;
    // A missing or unreadable "size" is forced to -1, which selects the sequential mode below,
    // where the array grows one element at a time.
    if (!TryParseInt(element->Attribute("size"), size))
        size = -1;
    // This is checked before any budget is taken, so a refused oversized array costs nothing from
    // the shared budget.
    if (size > kMaxParamArraySize)
    {
        LogPrint(LOG_WARN, "io.xml", "Array \"%s\" of size %d skipped: more than %d elements", ArrayName(element), size,
                 kMaxParamArraySize);
        return false;
    }
    ParamReadScope scope;
    // A declared size is charged in full up front, however many children actually appear; an array
    // without a size is charged per element instead.
    if (size > 0 && !ParamReadScope::Take(size))
    {
        WarnBudgetSpent(element, size);
        return false;
    }
    // Clearing comes only after both checks, so the refusals above leave the caller's array
    // untouched.
    array.clear();
    if (size == 0)
        return true;

    // Sequential mode ignores indices and appends each readable child, taking one element of
    // budget per append; running out of budget discards everything read so far.
    if (size < 0)
    {
        for (const TiXmlElement* child = element->FirstChildElement("param"); child;
             child = child->NextSiblingElement("param"))
        {
            Name ignored;
            CParamValue value;
            if (!ReadParamValue(child, ignored, value))
            {
                ParamReadNotes::Note(child, element);
                continue;
            }
            if (!ParamReadScope::Take(1))
            {
                array.clear();
                WarnBudgetSpent(element, size);
                return false;
            }
            array.push_back(std::move(value));
        }
        return true;
    }

    // resize can throw for a size the allocator cannot meet even under the cap; the read is then
    // logged and refused.
    try
    {
        array.resize(static_cast<size_t>(size));
    }
    catch (const std::bad_alloc&)
    {
        LogPrint(LOG_WARN, "io.xml", "Array \"%s\" of size %d skipped: out of memory", ArrayName(element), size);
        return false;
    }
    // running is the slot a child without "index" fills, one past the last position used.
    // remaining counts successful stores and ends the loop once it reaches zero. Example, size 3:
    // an unindexed child goes to 0, index 2 goes to 2, and a following unindexed child maps to 3,
    // which is out of range, so it is noted.
    int32_t running = 0;
    int32_t remaining = size;
    for (const TiXmlElement* child = element->FirstChildElement("param"); child && remaining > 0;
         child = child->NextSiblingElement("param"))
    {
        int32_t position = running;
        int32_t index = 0;
        // An explicit "index" overrides the running position; slots that no child fills stay
        // default-constructed.
        if (TryParseInt(child->Attribute("index"), index))
            position = index;
        if (position < 0 || position >= size)
        {
            ParamReadNotes::Note(child, element);
            continue;
        }
        Name ignored;
        CParamValue value;
        if (ReadParamValue(child, ignored, value))
        {
            array[static_cast<size_t>(position)] = std::move(value);
            --remaining;
        }
        else
            ParamReadNotes::Note(child, element);
        // This also runs after a failed read, so a bad child still takes up its slot and the next
        // unindexed child goes after it.
        running = position + 1;
    }
    return true;
}

bool WriteParamValue(TiXmlElement* element, Name key, const CParamValue& value)
{
    // Kinds missing from the table, such as empty and reference, stop here before anything is
    // written to the element.
    const char* typeText = TypeText(value.GetType());
    if (!element || !typeText)
        return false;
    // Array items are written with an empty key, so they carry no "name".
    if (!key.Empty())
        element->SetAttribute("name", key.c_str());
    element->SetAttribute("type", typeText);
    switch (value.GetType())
    {
    case typeArray: {
        const ParamValueArray& array = value.GetArray();
        // "size" records the full length even when an item fails to write, so a reader still
        // allocates every slot and the written items keep their indices.
        element->SetAttribute("size", static_cast<int>(array.size()));
        for (size_t i = 0; i < array.size(); ++i)
        {
            // The unique_ptr frees a child that fails to write; LinkEndChild takes ownership of
            // the pointer that release hands over.
            auto child = std::make_unique<TiXmlElement>("param");
            child->SetAttribute("index", static_cast<int>(i));
            if (WriteParamValue(child.get(), Name(), array[i]))
                element->LinkEndChild(child.release());
        }
        return true;
    }
    case typeParams:
        return WriteParamsElement(element, value.GetParams());
    default:
        return WriteContent(element, value);
    }
}

bool WriteParamsElement(TiXmlElement* element, const ParamMap& map)
{
    if (!element)
        return false;
    for (const auto& [key, value] : map)
    {
        // Unnamed, empty and reference entries are skipped here rather than failing the whole
        // write.
        if (key.Empty() || value.GetType() == typeEmpty || value.GetType() == typeReference)
            continue;
        auto child = std::make_unique<TiXmlElement>("param");
        if (WriteParamValue(child.get(), key, value))
            element->LinkEndChild(child.release());
    }
    return true;
}

bool ReadSpline(const TiXmlElement* element, boost::intrusive_ptr<Spline>& spline)
{
    // ReadParamsElement fails only for a null element; the other way to fail is a "points" entry
    // that is missing or not an array.
    ParamMap params;
    if (!ReadParamsElement(element, params))
        return false;
    const CParamValue* points = nullptr;
    if (!FindParamValue(params, Name("points"), &points) || points->GetType() != typeArray)
        return false;
    bool looped = false;
    // looped is set to false before the lookup, which is the value it has if the lookup does not
    // change it.
    GetTypedParam(params, Name("looped"), looped);
    // The spline is built, simplified and measured in a local pointer and handed to the caller
    // only when complete.
    boost::intrusive_ptr<Spline> built(new Spline(points->GetArray(), looped));
    built->Simplify();
    built->Measure();
    spline = built;
    return true;
}

bool WriteSpline(TiXmlElement* element, const Spline& spline)
{
    ParamValueArray points;
    // Only the x and y of each control point are written, as float2 values, which is the form
    // ReadSpline reads from "points".
    points.reserve(spline.Points().size());
    for (const Spline::ControlPoint& point : spline.Points())
    {
        CParamValue value;
        value.SetVector2f(Vector2<float>(point.x, point.y));
        points.push_back(std::move(value));
    }
    ParamMap params;
    params[Name("points")].SetArray(points);
    // "looped" is written from IsClosed, so a later ReadSpline rebuilds a spline with the same
    // closure.
    params[Name("looped")].SetBool(spline.IsClosed());
    return WriteParamsElement(element, params);
}
