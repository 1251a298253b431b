/*
 * Turns a kind number into the text scripts see by indexing a fixed table of 18 names.
 */
#include "bindings/ParamValueKinds.h"

const char* KindName(int kind)
{
    static const char* const kNames[] = {"empty",     "int",      "uint",   "bool",  "float",  "string",
                                         "name",      "resource", "float2", "int2",  "rectf",  "rect",
                                         "transform", "color",    "guid",   "array", "params", "ref"};
    // The bound follows the table's size.
    if (kind < 0 || kind >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
        return "unknown";
    return kNames[kind];
}
