/*
 * Reads the cursor definitions element into the cursor manager. Each "cursor" child creates a
 * cursor of a given type and name and loads its parameters. Then each "bind" child maps an alias
 * to a cursor name. A faulty child is logged on kChannel and skipped, so the loop always goes on
 * to the remaining children.
 */
#include "gui/CursorDefinitions.h"

#include "core/CParamValue.h"
#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/XmlAttributes.h"
#include "gui/xguiCursor.h"
#include "gui/xguiCursorManager.h"

#include <tinyxml.h>

namespace
{
const char* const kChannel = "io.xgui.cursor.loader";
}

bool LoadCursorDefinitions(const TiXmlElement* element)
{
    if (!element)
        return false;
    // One element budget for the whole document, not one per cursor.
    const ParamReadScope scope;
    // Cursors are read first, so bindings can name a cursor defined anywhere in the document.
    for (const TiXmlElement* cursor = element->FirstChildElement("cursor"); cursor;
         cursor = cursor->NextSiblingElement("cursor"))
        LoadCursorDefinition(cursor);
    for (const TiXmlElement* bind = element->FirstChildElement("bind"); bind; bind = bind->NextSiblingElement("bind"))
        LoadCursorBinding(bind);
    return true;
}

void LoadCursorDefinition(const TiXmlElement* element)
{
    Name type;
    Name name;
    // Without a type or a name, nothing is created.
    if (!XmlReadNameAttribute(element, Name("type"), type))
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot load cursor - type not specified");
        return;
    }
    if (!XmlReadNameAttribute(element, Name("name"), name))
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot load cursor - name not specified");
        return;
    }
    // A null result means the manager made no cursor for this type and name.
    xguiCursor* cursor = xguiCursorManager::Instance()->CreateCursor(type, name);
    if (!cursor)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to load cursor '%s'", name.c_str());
        return;
    }
    ParamMap params;
    // Without a readable params element, the cursor stays as created and Load is not called.
    if (ReadParamsElement(element, params))
        cursor->Load(params);
    LogPrint(LOG_TRACE, kChannel, "Read cursor: type = %s, name = \"%s\"", type.c_str(), name.c_str());
}

void LoadCursorBinding(const TiXmlElement* element)
{
    Name name;
    Name alias;
    // Both attributes are needed, and a missing one gives one warning that names neither.
    if (!XmlReadNameAttribute(element, Name("name"), name) || !XmlReadNameAttribute(element, Name("alias"), alias))
    {
        LogPrint(LOG_WARN, kChannel, "Failed to process binding");
        return;
    }
    // A refused binding is logged as a warning, not an error.
    if (xguiCursorManager::Instance()->BindAlias(alias, name))
        LogPrint(LOG_TRACE, kChannel, "Bound cursor: \"%s\" -> \"%s\"", alias.c_str(), name.c_str());
    else
        LogPrint(LOG_WARN, kChannel, "Failed to bind '%s' to '%s'", alias.c_str(), name.c_str());
}
