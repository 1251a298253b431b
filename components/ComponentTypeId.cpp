/*
 * Defines the engine's component type ids and the order of their managers. Each id lives in a
 * function-local static made by the macros below, so it is built on the first call of its
 * accessor, and a child's accessor builds its parent first. ManagerOrder collects the full names
 * of the managed types once, in an order of its own that matches neither the definitions here nor
 * the type table.
 */
#include "components/ComponentTypeId.h"

#include "components/ComponentIdentifier.h"

ComponentTypeId::ComponentTypeId(Name base, Name leaf) : m_base(base), m_leaf(leaf)
{
    JoinComponentPath(base, leaf, m_full);
}

ComponentTypeId ComponentTypeId::Root(const char* word)
{
    return ComponentTypeId(Name(word), Name());
}

ComponentTypeId ComponentTypeId::Child(const ComponentTypeId& parent, const char* word)
{
    // Chaining takes the parent's full name, not its leaf: GraphicsSpriteItem gets base
    // "graphics.sprite" from GraphicsSprite, leaf "item", and full name "graphics.sprite.item".
    return ComponentTypeId(parent.GetFull(), Name(word));
}

namespace ComponentTypes
{

// Each accessor returns a reference to its own static, which the language initialises exactly
// once, on the first call, even with concurrent callers; the reference stays valid for the life of
// the program.
#define BRINDLEMOOR_COMPONENT_TYPE(Function, construction)                                                             \
    const ComponentTypeId& Function()                                                                                  \
    {                                                                                                                  \
        static const ComponentTypeId id = construction;                                                                \
        return id;                                                                                                     \
    }
#define BRINDLEMOOR_ROOT_TYPE(Function, word) BRINDLEMOOR_COMPONENT_TYPE(Function, ComponentTypeId::Root(word))
// Parent() runs inside the static's initialiser, so a parent defined further down still works:
// DebugViewEntity calls DebugView, which is defined after this list and is built on that first
// call.
#define BRINDLEMOOR_CHILD_TYPE(Function, Parent, word)                                                                 \
    BRINDLEMOOR_COMPONENT_TYPE(Function, ComponentTypeId::Child(Parent(), word))

// Behavior, Aggregate, Entity and Graphics serve only as parents and are absent from ManagerOrder.
// The last two ids below are built with the constructor itself, because neither fits the root or
// child form: DebugView is made from two words and HiddenObjectEffectPlayer from an empty base.
BRINDLEMOOR_ROOT_TYPE(ActiveObject, "activeobject")
BRINDLEMOOR_CHILD_TYPE(ActiveObjectCallback, ActiveObject, "callback")
BRINDLEMOOR_CHILD_TYPE(ActiveObjectController, ActiveObject, "controller")
BRINDLEMOOR_ROOT_TYPE(Behavior, "behavior")
BRINDLEMOOR_CHILD_TYPE(BehaviorClickable, Behavior, "clickable")
BRINDLEMOOR_CHILD_TYPE(BehaviorCursorAttachable, Behavior, "cursorattachable")
BRINDLEMOOR_CHILD_TYPE(BehaviorDragable, Behavior, "dragable")
BRINDLEMOOR_CHILD_TYPE(BehaviorPickable, Behavior, "pickable")
BRINDLEMOOR_ROOT_TYPE(Aggregate, "aggregate")
BRINDLEMOOR_CHILD_TYPE(AggregateHiddenObject, Aggregate, "hiddenobject")
BRINDLEMOOR_CHILD_TYPE(AggregatePuzzlePiece, Aggregate, "puzzlepiece")
BRINDLEMOOR_CHILD_TYPE(DebugViewEntity, DebugView, "entity")
BRINDLEMOOR_ROOT_TYPE(Effect, "effect")
BRINDLEMOOR_CHILD_TYPE(EffectSound, Effect, "sound")
BRINDLEMOOR_CHILD_TYPE(EffectSprite, Effect, "sprite")
BRINDLEMOOR_CHILD_TYPE(EffectPlayer, Effect, "player")
BRINDLEMOOR_ROOT_TYPE(Entity, "entity")
BRINDLEMOOR_CHILD_TYPE(EntityItem, Entity, "item")
BRINDLEMOOR_CHILD_TYPE(EntityZone, Entity, "zone")
BRINDLEMOOR_ROOT_TYPE(Item, "item")
BRINDLEMOOR_CHILD_TYPE(ItemHiddenObject, Item, "hiddenobject")
BRINDLEMOOR_ROOT_TYPE(Object, "object")
BRINDLEMOOR_ROOT_TYPE(Destructor, "destructor")
BRINDLEMOOR_ROOT_TYPE(Graphics, "graphics")
BRINDLEMOOR_CHILD_TYPE(GraphicsSprite, Graphics, "sprite")
BRINDLEMOOR_CHILD_TYPE(GraphicsSpriteItem, GraphicsSprite, "item")
BRINDLEMOOR_CHILD_TYPE(GraphicsAnimation, Graphics, "animation")
BRINDLEMOOR_ROOT_TYPE(ProxySceneObject, "proxy.sceneobject")

BRINDLEMOOR_COMPONENT_TYPE(DebugView, ComponentTypeId(Name("debug"), Name("view")))
BRINDLEMOOR_COMPONENT_TYPE(HiddenObjectEffectPlayer, ComponentTypeId(Name(), Name("hiddenobject")))

#undef BRINDLEMOOR_ROOT_TYPE
#undef BRINDLEMOOR_CHILD_TYPE
#undef BRINDLEMOOR_COMPONENT_TYPE

const std::vector<Name>& ManagerOrder()
{
    // Filling the list calls each named accessor, so the first call of ManagerOrder builds those
    // ids and their parents if they do not exist yet; after that the vector is only read.
    static const std::vector<Name> order = {
        HiddenObjectEffectPlayer().GetFull(),
        Item().GetFull(),
        ActiveObject().GetFull(),
        ActiveObjectCallback().GetFull(),
        BehaviorClickable().GetFull(),
        BehaviorCursorAttachable().GetFull(),
        BehaviorDragable().GetFull(),
        BehaviorPickable().GetFull(),
        ActiveObjectController().GetFull(),
        AggregateHiddenObject().GetFull(),
        AggregatePuzzlePiece().GetFull(),
        DebugViewEntity().GetFull(),
        Effect().GetFull(),
        EffectSound().GetFull(),
        EffectSprite().GetFull(),
        EffectPlayer().GetFull(),
        EntityItem().GetFull(),
        EntityZone().GetFull(),
        ItemHiddenObject().GetFull(),
        Object().GetFull(),
        Destructor().GetFull(),
        GraphicsSprite().GetFull(),
        GraphicsAnimation().GetFull(),
        GraphicsSpriteItem().GetFull(),
        ProxySceneObject().GetFull(),
    };
    return order;
}

} // namespace ComponentTypes
