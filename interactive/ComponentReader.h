#pragma once

#include "components/Fwd.h"

class TiXmlElement;

// Reading component trees from scene documents. A "component" element names the component's type (attribute
// "type", required) and may give its own name ("name"); its "param" children are the component's parameters in
// the typed parameter form, its "component" children the child components, read the same way to any depth.
// Errors go to the channel "io.components.reader".

/// Replaces what `out` holds by a new component of the element's type with its children attached, each child
/// attached first, then its own children read, then given its parameters (the element's own parameters are left
/// to the caller, see ReadComponentParams). False, `out` empty and the error logged, for a missing or empty type or one
/// the component factory cannot make; a child that fails is logged and left out.
bool ReadComponent(const TiXmlElement* element, CComponentPtr& out);
/// Hands the element's "param" children to the component (SetParams); nothing when they do not read.
void ReadComponentParams(const TiXmlElement* element, CComponent* component);
