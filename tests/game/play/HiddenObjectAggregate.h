#pragma once

#include "components/CComponentFactory.h"
#include "components/ComponentTypeId.h"
#include "core/CParamValue.h"

#include <gtest/gtest.h>

#include <string>

namespace HiddenObjectTest
{

/// A hidden-object aggregate "<name>" made by the factory, holding the item `item` with the variant `variant` (none
/// for null); null, and a test failure, when the factory refuses it.
inline CComponentPtr MakeAggregate(const std::string& name, const char* item, const char* variant = "scene")
{
    ParamMap itemParams;
    itemParams[Name("item")].SetName(Name(item));
    if (variant)
        itemParams[Name("variant")].SetName(Name(variant));
    ParamMap components;
    components[Name("item")].SetParams(itemParams);
    ParamMap params;
    params[Name("components")].SetParams(components);
    const CComponentPtr root = CComponentFactory::Instance()->CreateNamedWithParams(
        ComponentTypes::AggregateHiddenObject().GetFull(), Name(name), params);
    EXPECT_TRUE(root) << name;
    return root;
}

} // namespace HiddenObjectTest
