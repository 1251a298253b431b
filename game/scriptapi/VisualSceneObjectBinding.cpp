// The script classes of the scene objects that show a picture, a text or a path: SpriteSceneObject,
// AnimationSceneObject, TextSceneObject, VideoSceneObject, SimpleTooltipSceneObject and SplineSceneObject. Methods
// take the object as a pointer, so that a call through the class with nil does nothing (false or nil where a
// value is returned). Index: sprite, animation, text, video, registrations.
#include "game/scriptapi/SceneBinding.h"
#include "media/VideoRecord.h"
#include "render/TextureResource.h"
#include "render/hgeSprite.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"
#include "scene/CAnimationSceneObject.h"
#include "scene/CSimpleTooltip.h"
#include "scene/CSplineSceneObject.h"
#include "scene/CSpriteSceneObject.h"
#include "scene/CTextSceneObject.h"
#include "scene/CVideoSceneObject.h"

#include <luabind/raw_policy.hpp>

#include <string>

namespace
{

using LuaBinding::ObjectRef;

// ---------------------------------------------------------------------------------------------------------------
// Sprite.

ResourceName SpriteResourceOf(const CSpriteSceneObject* sprite)
{
    // Nil gives a default ResourceName, and the same fallback serves the resource property.
    return sprite ? sprite->GetResource() : ResourceName();
}

void SetSpriteResource(CSpriteSceneObject* sprite, const ResourceName& name)
{
    if (sprite)
        sprite->SetResource(name);
}

/// The texture of that (normalised) name on the object's sprite; the sprite resource name stays. False for nil,
/// no such texture and an object without a sprite.
bool SetTextureNamed(CSpriteSceneObject* sprite, ResourceName name)
{
    // The empty name stops here, before any lookup.
    if (!sprite || name.Empty())
        return false;
    // kNoResource means no texture is registered under that normalised name.
    const Resources::ResourceId texture = GetResourceHandle(Resources::kTextureTypeId, name);
    if (texture == Resources::kNoResource)
        return false;
    hgeSprite* shown = sprite->GetSprite();
    if (!shown)
        return false;
    // The handle is narrowed to int32_t for hgeSprite; only the shown sprite changes, so
    // GetResource and the resource property still report the sprite resource.
    shown->SetTexture(static_cast<int32_t>(texture));
    return true;
}

bool SetTextureText(CSpriteSceneObject* sprite, const std::string& text)
{
    ResourceName name;
    // The raw text is normalised by MakeName; a text that normalises to the empty name ends as
    // false in SetTextureNamed.
    Resources::MakeName(text.c_str(), name);
    return SetTextureNamed(sprite, name);
}

bool SetTextureResource(CSpriteSceneObject* sprite, const ResourceName& resource)
{
    ResourceName name;
    // A ResourceName is normalised by MakeNameFromEdict instead, then takes the same path as a
    // text.
    Resources::MakeNameFromEdict(resource, name);
    return SetTextureNamed(sprite, name);
}

bool IsInstance(const CSpriteSceneObject* sprite)
{
    // Nil reads as false.
    return sprite && sprite->IsInstance();
}

void SetInstance(CSpriteSceneObject* sprite, bool on)
{
    // Nil is ignored, so setting the instance property through the class with nil does nothing.
    if (sprite)
        sprite->SetInstance(on);
}

// ---------------------------------------------------------------------------------------------------------------
// Animation: every operation does nothing without an animation (the object's own rule).

ResourceName AnimationResourceOf(const CAnimationSceneObject* animation)
{
    return animation ? animation->GetResource() : ResourceName();
}

void SetAnimationResource(CAnimationSceneObject* animation, const ResourceName& name)
{
    if (animation)
        animation->SetResource(name);
}

void PlayAnimation(CAnimationSceneObject* animation)
{
    if (animation)
        animation->Play();
}

void ResumeAnimation(CAnimationSceneObject* animation)
{
    if (animation)
        animation->Resume();
}

void StopAnimation(CAnimationSceneObject* animation)
{
    if (animation)
        animation->Stop();
}

bool IsAnimationPlaying(const CAnimationSceneObject* animation)
{
    return animation && animation->IsPlaying();
}

// Nil gives -1 rather than a frame from an animation.
int32_t FrameOf(const CAnimationSceneObject* animation)
{
    return animation ? animation->GetFrame() : -1;
}

void SetFrame(CAnimationSceneObject* animation, int32_t frame)
{
    if (animation)
        animation->SetFrame(frame);
}

// ---------------------------------------------------------------------------------------------------------------
// Text.

/// The string as it was last given (escapes and all); a text given in wide form comes back as UTF-8.
std::string TextOf(const CTextSceneObject& text)
{
    const hgexString& string = text.GetTextObject();
    // A narrow source comes back byte for byte as it was assigned, escapes still written out, not
    // decoded.
    return string.GetSourceKind() == hgexString::kWideSource ? text.GetText() : string.GetNarrowSource();
}

luabind::object GetText(lua_State* state, const CTextSceneObject* text)
{
    // Nil gives Lua nil rather than an empty string, so a script can tell a missing object from
    // empty text; the state arrives through the raw policy in the registration.
    return text ? luabind::object(state, TextOf(*text)) : luabind::object();
}

/// The string becomes the text, shown decoded as UTF-8 with its escapes; the object keeps it as given.
bool SetText(CTextSceneObject* text, const std::string& value)
{
    if (!text)
        return false;
    // The object keeps the narrow source marked as UTF-8; TextOf later returns that source as it
    // was given.
    text->GetTextObject().AssignNarrow(value.c_str(), hgexString::kUtf8);
    return true;
}

void SetTextProperty(CTextSceneObject& text, const std::string& value)
{
    // The property setter takes a reference and drops the bool, so it reuses SetText for the
    // assignment.
    SetText(&text, value);
}

bool SetTextFromTable(CTextSceneObject* text, ResourceName table, const char* key, bool quiet)
{
    if (!text)
        return false;
    ResourceName normal;
    Resources::MakeNameFromEdict(table, normal);
    // When normalisation gives the empty name, the table name is passed on as given instead.
    return text->SetTextFromTable(normal.Empty() ? table : normal, key, quiet);
}

bool SetTextFromTexts(CTextSceneObject* text, const std::string& table, const std::string& key)
{
    // The two-argument forms are not quiet; the three-argument forms pass the script's flag
    // through.
    return SetTextFromTable(text, ResourceName(table), key.c_str(), false);
}

bool SetTextFromTextsQuiet(CTextSceneObject* text, const std::string& table, const std::string& key, bool quiet)
{
    return SetTextFromTable(text, ResourceName(table), key.c_str(), quiet);
}

bool SetTextFromNames(CTextSceneObject* text, const ResourceName& table, const Name& key)
{
    // Name keys are passed as their C strings, just as the text forms pass key.c_str().
    return SetTextFromTable(text, table, key.c_str(), false);
}

bool SetTextFromNamesQuiet(CTextSceneObject* text, const ResourceName& table, const Name& key, bool quiet)
{
    return SetTextFromTable(text, table, key.c_str(), quiet);
}

void SetRect(CTextSceneObject* text, float x, float y, float width, float height)
{
    if (text)
        text->SetRect(x, y, width, height);
}

// ---------------------------------------------------------------------------------------------------------------
// Video. The script's restart flag is the opposite of the object's keep-playing flag.

void SetStreamName(CVideoSceneObject* video, const Name& path)
{
    // The Name is handed to the object as its string form, the same as the text overload.
    if (video)
        video->SetFilePath(path.str());
}

void SetStreamText(CVideoSceneObject* video, const std::string& path)
{
    if (video)
        video->SetFilePath(path);
}

bool PlayVideo(CVideoSceneObject* video, bool restart)
{
    if (!video)
        return false;
    // The flag is inverted: restart true asks the object not to keep playing, and restart false
    // asks it to keep playing.
    video->Play(!restart);
    return true;
}

bool RestartVideo(CVideoSceneObject* video)
{
    // The argument-free Start and Play forms always restart.
    return PlayVideo(video, true);
}

void StopVideo(CVideoSceneObject* video)
{
    if (video)
        video->Stop();
}

/// A clip that has neither ended nor been paused, started by the object.
bool IsVideoPlaying(const CVideoSceneObject* video)
{
    // Nil reads as false.
    return video && video->IsRunning();
}

/// A clip is open and a frame of it reached the texture.
bool IsVideoReady(const CVideoSceneObject* video)
{
    // The record can be missing, so the record, its clip and the frameShown flag are each checked;
    // nil gives false.
    const VideoRecord* record = video ? video->GetFrameSprite().GetRecord() : nullptr;
    return record && record->clip && record->frameShown;
}

bool HoldsLastFrame(const CVideoSceneObject* video)
{
    // Nil reads as false; for nil, the setter below ignores the call.
    return video && video->GetViewLastFrame();
}

void SetHoldLastFrame(CVideoSceneObject* video, bool on)
{
    if (video)
        video->SetViewLastFrame(on);
}

// ---------------------------------------------------------------------------------------------------------------
// Tooltip and spline.

void ShowTooltip(CSimpleTooltip* tooltip)
{
    // Show and Hide do nothing for nil.
    if (tooltip)
        tooltip->Show();
}

void HideTooltip(CSimpleTooltip* tooltip)
{
    if (tooltip)
        tooltip->Hide();
}

Vector2<float> Evaluate(const CSplineSceneObject* spline, float t)
{
    // Nil gives a default-constructed vector; the same holds for EvaluateByLength and DirectionAt.
    return spline ? spline->Evaluate(t) : Vector2<float>();
}

Vector2<float> EvaluateByLength(const CSplineSceneObject* spline, float length)
{
    return spline ? spline->EvaluateByLength(length) : Vector2<float>();
}

Vector2<float> DirectionAt(const CSplineSceneObject* spline, float t)
{
    return spline ? spline->GetDirection(t) : Vector2<float>();
}

} // namespace

namespace SceneBinding
{

void RegisterSpriteClass(lua_State* state)
{
    // SetTexture has two overloads, one for a text and one for a ResourceName, and luabind picks
    // between them by argument type; the resource property shares the getter and setter of
    // GetResource and SetResource.
    luabind::module(state)[luabind::class_<CSpriteSceneObject, ObjectRef<CSpriteSceneObject>,
                                           luabind::bases<CRenderableSceneObject>>("SpriteSceneObject")
                               .def(luabind::constructor<>())
                               .def("GetResource", &SpriteResourceOf)
                               .def("SetResource", &SetSpriteResource)
                               .def("SetTexture", &SetTextureText)
                               .def("SetTexture", &SetTextureResource)
                               .property("instance", &IsInstance, &SetInstance)
                               .property("resource", &SpriteResourceOf, &SetSpriteResource)];
    // SpriteSceneObject is the only class in this file that declares a constructor, and the only
    // one passed to GuardConstructors, which runs after the class is in the module.
    LuaBinding::GuardConstructors<CSpriteSceneObject>(state);
}

void RegisterAnimationClass(lua_State* state)
{
    // Play and Start are bound to the same function; playing is read-only, while frame reads -1
    // for nil and writes through SetFrame.
    luabind::module(state)[luabind::class_<CAnimationSceneObject, ObjectRef<CAnimationSceneObject>,
                                           luabind::bases<CRenderableSceneObject>>("AnimationSceneObject")
                               .def("GetResource", &AnimationResourceOf)
                               .def("SetResource", &SetAnimationResource)
                               .def("Play", &PlayAnimation)
                               .def("Start", &PlayAnimation)
                               .def("Resume", &ResumeAnimation)
                               .def("Stop", &StopAnimation)
                               .property("resource", &AnimationResourceOf, &SetAnimationResource)
                               .property("playing", &IsAnimationPlaying)
                               .property("frame", &FrameOf, &SetFrame)];
}

void RegisterTextClass(lua_State* state)
{
    // The five SetText overloads differ in argument count and types: one text; two texts or two
    // names; and both of those with a quiet flag; GetText needs the raw state so that it can
    // return nil.
    luabind::module(
        state)[luabind::class_<CTextSceneObject, ObjectRef<CTextSceneObject>, luabind::bases<CRenderableSceneObject>>(
                   "TextSceneObject")
                   .def("GetText", &GetText, luabind::raw(_1))
                   .def("SetText", &SetText)
                   .def("SetText", &SetTextFromTexts)
                   .def("SetText", &SetTextFromNames)
                   .def("SetText", &SetTextFromTextsQuiet)
                   .def("SetText", &SetTextFromNamesQuiet)
                   .def("SetRect", &SetRect)
                   .property("text", &TextOf, &SetTextProperty)];
}

void RegisterVideoClass(lua_State* state)
{
    // Each of Start and Play has a no-argument form that restarts and a form with a restart flag;
    // ready and playing are read-only properties.
    luabind::module(
        state)[luabind::class_<CVideoSceneObject, ObjectRef<CVideoSceneObject>, luabind::bases<CRenderableSceneObject>>(
                   "VideoSceneObject")
                   .def("SetStream", &SetStreamName)
                   .def("SetStream", &SetStreamText)
                   .def("Start", &RestartVideo)
                   .def("Start", &PlayVideo)
                   .def("Play", &RestartVideo)
                   .def("Play", &PlayVideo)
                   .def("Stop", &StopVideo)
                   .def("IsPlaying", &IsVideoPlaying)
                   .def("IsReady", &IsVideoReady)
                   .property("ready", &IsVideoReady)
                   .property("playing", &IsVideoPlaying)
                   .property("holdLastFrame", &HoldsLastFrame, &SetHoldLastFrame)];
}

void RegisterSimpleTooltipClass(lua_State* state)
{
    // The tooltip class binds only Show and Hide, and both do nothing for nil.
    luabind::module(
        state)[luabind::class_<CSimpleTooltip, ObjectRef<CSimpleTooltip>, luabind::bases<CRenderableSceneObject>>(
                   "SimpleTooltipSceneObject")
                   .def("Show", &ShowTooltip)
                   .def("Hide", &HideTooltip)];
}

void RegisterSplineClass(lua_State* state)
{
    // All three spline methods return a default-constructed vector for nil.
    luabind::module(state)[luabind::class_<CSplineSceneObject, ObjectRef<CSplineSceneObject>,
                                           luabind::bases<CRenderableSceneObject>>("SplineSceneObject")
                               .def("Evaluate", &Evaluate)
                               .def("EvaluateByLength", &EvaluateByLength)
                               .def("GetDirection", &DirectionAt)];
}

} // namespace SceneBinding
