#pragma once

#include "core/CTransformObject.h"
#include "core/CUniqueObject.h"
#include "render/CDisplayObject.h"

#include <cstdint>

class CComponent;

// What a component can do, one bit of its trait mask per trait (0x08 is never used), and the interface each
// trait adds to the component. A component class gets a trait by deriving the trait's template
// (IComponentUniqueTrait<T> and its siblings), which carries the tag that IComponent<T> reads.
namespace ComponentTrait
{
constexpr uint32_t kUnique = 0x01;
constexpr uint32_t kUpdate = 0x02;
constexpr uint32_t kRender = 0x04;
constexpr uint32_t kTransform = 0x10;
constexpr uint32_t kHandleEvent = 0x20;
} // namespace ComponentTrait

struct ComponentUniqueTraitTag
{
};
struct ComponentUpdateTraitTag
{
};
struct ComponentRenderTraitTag
{
};
struct ComponentTransformTraitTag
{
};
struct ComponentHandleEventTraitTag
{
};

/// A name and a GUID of the component's own.
class IUniqueComponent : public CUniqueObject
{
  public:
    /// Whether the component has a GUID (not all zero).
    bool EnsureUnique() const
    {
        return HasGUID();
    }
    /// With `generate`, an all-zero GUID is first replaced by a new random one (without the GUID hooks).
    bool EnsureUnique(bool generate);
};

/// Ticked by its type's manager every game tick.
class IUpdateComponent
{
  public:
    virtual ~IUpdateComponent() = default;
    /// dt in seconds.
    virtual void Update(float dt) = 0;
};

/// The component is a display object, in its render layer while its manager holds it. Call the tree operations
/// (Attach, Detach, Reattach) through CComponent: the display object has operations of the same names.
class IRenderComponent : public CDisplayObject
{
};

/// The component is placed in the transform tree; with auto-attach (the default) it follows the transform of a
/// transform-trait parent that it is attached to while it has no transform parent of its own.
class ITransformComponent : public CTransformObject
{
  public:
    void SetAutoAttach(bool autoAttach)
    {
        m_autoAttach = autoAttach;
    }
    bool IsAutoAttach() const
    {
        return m_autoAttach;
    }

  private:
    bool m_autoAttach = true;
};

/// Receives input events (only the mask bit and the interface).
class IEventHandlerComponent
{
  public:
    virtual ~IEventHandlerComponent() = default;
};

// Trait tests: false for a null component.
bool IsUnique(const CComponent* component);
bool IsUpdate(const CComponent* component);
bool IsRender(const CComponent* component);
bool IsTransform(const CComponent* component);
bool IsEventHandler(const CComponent* component);
