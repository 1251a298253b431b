/*
 * Fills the definition singleton's names, title, icon, lookup folders and resource libraries from
 * a parsed definition document. Read first parses every parameter of the document's first element
 * into Params, then takes the known keys out of that map. ReadStringList reads only Params, so it
 * gives results only after a Read. Init resets every field to the engine name or to empty,
 * whichever applies.
 */
#include "resources/ApplicationDefinition.h"

#include "core/LowLevelLog.h"
#include "core/ParamXml.h"

#include <tinyxml.h>

namespace LowLevel
{

namespace
{

constexpr const char* kEngineName = "Pellvane";

} // namespace

void ApplicationDefinition::Init()
{
    LongName = kEngineName;
    ShortName = kEngineName;
    Title.clear();
    Icon.clear();
    Lookup.clear();
    ResourceLibraries.clear();
    Params.Reset();
}

bool ApplicationDefinition::Read(const TiXmlDocument& document)
{
    // Only a failure here makes Read return false; every later problem is logged and Read still
    // returns true.
    if (!ReadParamsElement(document.FirstChildElement(), Params.ToMap()))
    {
        Log::Write("ApplicationDefinition: failed to read definition document");
        return false;
    }

    const CParamValue* name = nullptr;
    if (FindParamValue(Params.ToMap(), Name("name"), &name) && name)
    {
        // A plain string sets both names to the same text. A nested parameter block reads its four
        // keys one by one, so a missing key is logged while the others are still taken.
        if (name->GetType() == typeString)
        {
            LongName = name->GetStdString();
            ShortName = LongName;
        }
        else if (name->GetType() == typeParams)
        {
            const ParamMap& names = name->GetParams();
            if (!GetTypedParam(names, Name("long"), LongName))
                Log::Write("ApplicationDefinition: failed to obtain long application name");
            if (!GetTypedParam(names, Name("short"), ShortName))
                Log::Write("ApplicationDefinition: failed to obtain short application name");
            if (!GetTypedParam(names, Name("title"), Title))
                Log::Write("ApplicationDefinition: failed to obtain application title");
            if (!GetTypedParam(names, Name("icon"), Icon))
                Log::Write("ApplicationDefinition: failed to obtain application icon filename");
        }
        else
        {
            Log::Write("ApplicationDefinition: failed to obtain application name - unexpected parameter type");
        }
    }

    // These run even when "name" is absent. A missing or mistyped key leaves the list empty, since
    // ReadStringList clears it first.
    ReadStringList(Name("lookup"), Lookup);
    ReadStringList(Name("resources"), ResourceLibraries);
    return true;
}

bool ApplicationDefinition::ReadStringList(Name key, std::vector<std::string>& list) const
{
    list.clear();
    if (key.Empty())
        return false;
    const CParamValue* value = nullptr;
    if (!FindParamValue(Params.ToMap(), key, &value) || !value || value->GetType() != typeArray)
        return false;
    // Elements that are not strings are skipped without a log line, so an array holding only
    // numbers gives an empty list and false.
    for (const CParamValue& element : value->GetArray())
        if (element.GetType() == typeString)
            list.emplace_back(element.GetStdString());
    return !list.empty();
}

} // namespace LowLevel
