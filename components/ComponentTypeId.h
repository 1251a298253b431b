#pragma once

#include "core/StringEdict.h"

#include <vector>

// The name of a component type: three interned names. A root id has its word as base and no leaf ("effect");
// a child id has its parent's full name as base and its own word as leaf ("effect.sprite" = "effect" + "sprite");
// the full name joins the two with ".". A root word may itself contain a dot ("proxy.sceneobject" is one word).
class ComponentTypeId
{
  public:
    ComponentTypeId() = default;
    /// Full = base and leaf joined with "." (either alone when the other is empty).
    ComponentTypeId(Name base, Name leaf);

    /// A root id: base = full = `word`, empty leaf.
    static ComponentTypeId Root(const char* word);
    /// A child id: base = the parent's full name, leaf = `word`.
    static ComponentTypeId Child(const ComponentTypeId& parent, const char* word);

    Name GetBase() const
    {
        return m_base;
    }
    Name GetLeaf() const
    {
        return m_leaf;
    }
    Name GetFull() const
    {
        return m_full;
    }

  private:
    Name m_base;
    Name m_leaf;
    Name m_full;
};

// Every component type of the engine and the game. Each id is built on its first use, so no id depends on the
// order in which the program's parts are initialised.
namespace ComponentTypes
{
const ComponentTypeId& ActiveObject();             // "activeobject"
const ComponentTypeId& ActiveObjectCallback();     // "activeobject.callback"
const ComponentTypeId& ActiveObjectController();   // "activeobject.controller"
const ComponentTypeId& Behavior();                 // "behavior" (a base only)
const ComponentTypeId& BehaviorClickable();        // "behavior.clickable"
const ComponentTypeId& BehaviorCursorAttachable(); // "behavior.cursorattachable"
const ComponentTypeId& BehaviorDragable();         // "behavior.dragable"
const ComponentTypeId& BehaviorPickable();         // "behavior.pickable"
const ComponentTypeId& Aggregate();                // "aggregate" (a base only)
const ComponentTypeId& AggregateHiddenObject();    // "aggregate.hiddenobject"
const ComponentTypeId& AggregatePuzzlePiece();     // "aggregate.puzzlepiece"
const ComponentTypeId& DebugView();                // "debug.view": base "debug", leaf "view" (a base only)
const ComponentTypeId& DebugViewEntity();          // "debug.view.entity"
const ComponentTypeId& Effect();                   // "effect"
const ComponentTypeId& EffectSound();              // "effect.sound"
const ComponentTypeId& EffectSprite();             // "effect.sprite"
const ComponentTypeId& EffectPlayer();             // "effect.player"
const ComponentTypeId& Entity();                   // "entity" (a base only)
const ComponentTypeId& EntityItem();               // "entity.item"
const ComponentTypeId& EntityZone();               // "entity.zone"
const ComponentTypeId& Item();                     // "item"
const ComponentTypeId& ItemHiddenObject();         // "item.hiddenobject"
const ComponentTypeId& Object();                   // "object"
const ComponentTypeId& Destructor();               // "destructor"
const ComponentTypeId& Graphics();                 // "graphics" (a base only)
const ComponentTypeId& GraphicsSprite();           // "graphics.sprite"
const ComponentTypeId& GraphicsSpriteItem();       // "graphics.sprite.item"
const ComponentTypeId& GraphicsAnimation();        // "graphics.animation"
const ComponentTypeId& ProxySceneObject();         // "proxy.sceneobject": one word, so base and full alike
/// The game's hidden-object effect player: empty base, leaf and full name "hiddenobject".
const ComponentTypeId& HiddenObjectEffectPlayer();

/// The full names of the 25 managed types in the order their managers are created and ticked: the game's
/// effect players first, the sprites, animations and scene-object proxies last.
const std::vector<Name>& ManagerOrder();
} // namespace ComponentTypes
