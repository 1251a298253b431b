#pragma once

#include "core/StringEdict.h"
#include "scene/Fwd.h"

#include <cstdint>

// The scene events that scene scripts react to, one operation each, in the order of their event keys
// ("location-enter" ... "hint-activate"). Every operation has an empty default.
class CSceneEventDispatcherListener
{
  public:
    virtual void OnLocationEnter(const Name&)
    {
    }
    virtual void OnLocationLeave(const Name&)
    {
    }
    virtual void OnLocationSave(const Name&)
    {
    }
    virtual void OnLocationRestore(const Name&)
    {
    }
    virtual void OnLocationHiddenComplete(const Name&)
    {
    }
    virtual void OnHiddenCollect(const Name&)
    {
    }
    virtual void OnHiddenClickActive(const Name&, int32_t, int32_t, int32_t)
    {
    }
    virtual void OnObjectRegistered(CSceneObject*)
    {
    }
    virtual void OnObjectUnregistered(CSceneObject*)
    {
    }
    /// Pointer position in screen pixels.
    virtual void OnObjectEnter(CSceneObject*, int32_t, int32_t)
    {
    }
    virtual void OnObjectLeave(CSceneObject*, int32_t, int32_t)
    {
    }
    /// Pointer position and the button of the mouse event.
    virtual void OnObjectActivate(CSceneObject*, int32_t, int32_t, int32_t)
    {
    }
    virtual void OnObjectKeyDown(CSceneObject*, int32_t, int32_t)
    {
    }
    virtual void OnObjectKeyUp(CSceneObject*, int32_t, int32_t)
    {
    }
    virtual void OnEffectRegistered(CEffect*)
    {
    }
    virtual void OnEffectUnregistered(CEffect*)
    {
    }
    virtual void OnEffectFinished(CEffect*)
    {
    }
    /// A listener that handles the hint writes its answer to `result` (a later listener may overwrite it).
    virtual void OnHintActivate(CSceneObject*, int32_t* result)
    {
        (void)result;
    }

  protected:
    virtual ~CSceneEventDispatcherListener() = default;
};
