#pragma once

// The scene script module: the script class DisplayObject (row 18 of the script system's module list), and the
// table Scene, the scene-object classes and the global scene functions (row 24). Each registers on the state being
// opened. GameScriptApi::Install puts them in their rows.
struct lua_State;
class CSceneObject;

void RegisterDisplayObjectScriptApi(lua_State* state);
void RegisterSceneObjectScriptApi(lua_State* state);

namespace SceneScriptApi
{

/// Told of every object a script hands to the scene with AddSceneObject, once the registry took it (or queued
/// it): the current location keeps a list of them and lets them go with itself.
using AddedObjectRecorder = void (*)(CSceneObject& object);

/// Null (the start) records nothing. Main thread only.
void SetAddedObjectRecorder(AddedObjectRecorder recorder);
AddedObjectRecorder GetAddedObjectRecorder();

} // namespace SceneScriptApi
