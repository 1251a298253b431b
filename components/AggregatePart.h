#pragma once

class ComponentTypeId;

/// One part of an aggregate: its name (its leaf path: one path segment even when it holds dots, such as
/// "item.hiddenobject") and its component type.
struct AggregatePart
{
    const char* name;
    const ComponentTypeId& (*type)();
};
