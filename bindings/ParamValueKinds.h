#pragma once

// The texts scripts see for the kinds of parameter values (the type_name of an attribute): "empty", "int", "uint",
// "bool", "float", "string", "name", "resource", "float2", "int2", "rectf", "rect", "transform", "color", "guid",
// "array", "params", "ref".

/// The text of kind 0..17; "unknown" for any other number.
const char* KindName(int kind);
