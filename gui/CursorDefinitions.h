#pragma once

class TiXmlElement;

// The cursor definitions document of the game library: under its root element, "cursor" elements (attributes
// "type" and "name", "param" children with the cursor's settings) and "bind" elements (attributes "name", a cursor
// name, and "alias", another name that shall mean it). Every cursor is read before any binding. Log channel
// "io.xgui.cursor.loader".

/// Reads the cursors, then the bindings, into xguiCursorManager; false only for a missing element.
bool LoadCursorDefinitions(const TiXmlElement* element);
/// One "cursor" element: creates the cursor (a duplicate name reloads the existing one) and loads its parameters.
void LoadCursorDefinition(const TiXmlElement* element);
/// One "bind" element.
void LoadCursorBinding(const TiXmlElement* element);
