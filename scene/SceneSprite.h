#pragma once

#include "core/Box2.h"

class CDisplayObject;
class CRenderableSceneObject;
class CSceneObject;
class hgeSprite;

// What the scene objects that show a sprite or animation resource share: drawing at the world transform with the
// object's display parameters, the extent, and taking the resource's defaults.
namespace SceneSprite
{

/// Writes the object's blend mode, colour and depth into the sprite's quad and draws it at the object's world
/// position, angle and scale.
void Draw(hgeSprite& sprite, CRenderableSceneObject& object);
/// The sprite's box about its hot spot; all zero without a sprite.
Box2<float> Dimension(const hgeSprite* sprite);
/// Takes the sprite's blend mode, top-left colour and depth into the display object; nothing without a sprite.
void ApplyDefaultParams(const hgeSprite* sprite, CDisplayObject& display);
/// Moves the object to the sprite's stored position, keeping its local scale, at angle 0; nothing without a sprite.
void ApplyDefaultTransform(const hgeSprite* sprite, CSceneObject& object);

} // namespace SceneSprite
