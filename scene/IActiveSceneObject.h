#pragma once

#include "core/StringEdict.h"
#include "scene/Fwd.h"

#include <cstdint>

// A scene object the pointer can interact with: switched on and off, a debug view, occlusion of what lies below,
// a hit-test priority, the cursor shown over it, an auto-hint flag and its hit body.
class IActiveSceneObject
{
  public:
    virtual ~IActiveSceneObject() = default;

    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetDebug(bool debug) = 0;
    virtual void SetOccluder(bool occluder) = 0;
    virtual void SetPriority(int32_t priority) = 0;
    /// The name of the cursor to show over the object.
    virtual void SetCursor(const Name& cursor) = 0;
    virtual void SetAutoHint(bool autoHint) = 0;
    /// Takes ownership of the body (null allowed); the object deletes a body it has no place for.
    virtual void SetHitBody(CHitBody* body) = 0;

    virtual bool IsEnabled() const = 0;
    virtual bool IsDebug() const = 0;
    virtual bool IsOccluder() const = 0;
    virtual int32_t GetPriority() const = 0;
    virtual const Name& GetCursor() const = 0;
    virtual bool IsAutoHint() const = 0;
    /// The object's hit body, or null; still owned by the object.
    virtual CHitBody* GetHitBody() const = 0;
};
