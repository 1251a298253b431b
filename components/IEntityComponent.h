#pragma once

#include "core/Box2.h"

#include <cstdint>

class CHitBody;

// A place in the world that can be hit-tested: a hit body that follows the entity's transform, and a dormant
// flag. The active-object controller tests the pointer against the hit body of each active object's entity and
// passes over dormant entities and entities without a hit body.
class IEntityComponent
{
  public:
    virtual ~IEntityComponent() = default;
    /// Null when there is none; owned by the entity or borrowed from its item (never by the caller).
    virtual CHitBody* GetHitBody() const = 0;
    virtual bool IsDormant() const = 0;

    /// The world bounds of the hit body; an empty box at the origin without one (the scripts' "aabb").
    Box2<float> GetHitBodyBounds() const;
    /// Moves whenever the entity's hit body is replaced or dropped, so that views keeping the body's address (the
    /// debug view) can tell that they must let go of it, even when a new body happens to get the same address.
    uint32_t GetHitBodyRevision() const
    {
        return m_hitBodyRevision;
    }

  protected:
    void BumpHitBodyRevision()
    {
        ++m_hitBodyRevision;
    }

  private:
    uint32_t m_hitBodyRevision = 0;
};
