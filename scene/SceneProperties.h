#pragma once

#include "core/StringEdict.h"
#include "scene/Fwd.h"

class TiXmlElement;
struct Color;

// The document properties shared by whole families of scene objects, read from and written as "param" children of
// a "sceneObject" element. A missing or unreadable key leaves the object's value as it was; nothing sets defaults.

/// "render-stage", "render-layer", "visible", "defparams", "deftransform", "color", "zorder", "blendmode" (a blend
/// mode equal to the current one, or unreadable, changes nothing). False for a missing element or object.
bool LoadRenderableProperties(const TiXmlElement* element, IRenderableSceneObject* object);
/// The same keys in the order "render-stage", "render-layer", "visible", "defparams", "deftransform", "color",
/// "blendmode", "zorder". False for a missing element or object.
bool SaveRenderableProperties(TiXmlElement* element, IRenderableSceneObject* object);

/// "priority", "active" (else "enabled"), "debug", "occluder", "autohint", "cursor" and, unless skipped, "hitbody"
/// (a nested "param" list; a new body handed to the object). False for a missing element or object.
bool LoadActiveProperties(const TiXmlElement* element, IActiveSceneObject* object, bool skipHitBody);
/// "priority", "active" (never "enabled"), "debug", "occluder", "autohint", "cursor" and, unless skipped and when
/// the object has a body, "hitbody". False for a missing element or object.
bool SaveActiveProperties(TiXmlElement* element, IActiveSceneObject* object, bool skipHitBody);

/// A colour in the scene documents' form: one number is a packed ARGB value scaled by 2^32, two are grey and alpha,
/// three RGB with alpha 1, four RGBA (components above 1 read as bytes); no number or more than four is not read.
bool ReadSceneColor(Name key, const TiXmlElement* element, Color& out);
