#pragma once

#include "core/Transform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CHitBody;
class CHitBodyShape;
class hgeSprite;
namespace hgexPrimitives
{
class CPrimitive;
}

// What the debug view of an entity draws for a hit body: a white wireframe outline per geometric shape, kept in
// the primitive manager (which draws it every frame), and the pixel mask as a sprite of its own texture that the
// owner draws. Owned by value; constructing it is CreateDebugDisplayList, destroying it DestroyDebugDisplayList.
// The body is not owned: its owner resets the list (to another body or none) before the body goes. Main thread.
class DebugDisplayList
{
  public:
    // Where a shape of the body sits: the composite enclosing it (none at the top) and its outline (none for a
    // composite).
    struct ShapeEntry
    {
        const CHitBodyShape* enclosing = nullptr;
        hgexPrimitives::CPrimitive* primitive = nullptr; // owned by the primitive manager
    };

    DebugDisplayList() = default;
    ~DebugDisplayList();
    DebugDisplayList(const DebugDisplayList&) = delete;
    DebugDisplayList& operator=(const DebugDisplayList&) = delete;

    /// The body shown; null when idle.
    CHitBody* GetBody() const
    {
        return m_body;
    }
    /// The outlines made, in the order of the shape tree.
    const std::vector<hgexPrimitives::CPrimitive*>& GetPrimitives() const
    {
        return m_primitives;
    }
    const std::map<const CHitBodyShape*, ShapeEntry>& GetEntries() const
    {
        return m_entries;
    }
    /// Null without a mask or when its texture could not be made. Its user may set the blend mode, the vertex
    /// colours and depths before each DrawDebugMask.
    hgeSprite* GetMaskSprite() const
    {
        return m_maskSprite.get();
    }
    /// The handle of the mask sprite's texture; -1 when there is none.
    int32_t GetMaskTexture() const
    {
        return m_maskTexture;
    }

  private:
    friend void ResetDebugDisplayList(DebugDisplayList& list, CHitBody* body);
    friend void RemoveDebugPrimitives(DebugDisplayList& list);
    friend void PlaceDebugPrimitives(DebugDisplayList& list);
    friend void DrawDebugMask(DebugDisplayList& list);
    friend EX::Transform ComputeDebugShapeTransform(const DebugDisplayList& list, const CHitBodyShape& shape);
    friend void DestroyDebugDisplayList(DebugDisplayList& list);

    void AddShape(const CHitBodyShape& shape, const CHitBodyShape* enclosing);
    void CreateMaskSprite();
    void DeleteMaskSprite();

    CHitBody* m_body = nullptr; // not owned
    uint32_t m_bodyRevision = 0;
    std::vector<hgexPrimitives::CPrimitive*> m_primitives; // owned by the primitive manager
    std::map<const CHitBodyShape*, ShapeEntry> m_entries;
    std::unique_ptr<hgeSprite> m_maskSprite;
    int32_t m_maskTexture = -1;
};

/// Removes what was shown, then shows `body` (nothing for null): an outline per shape and the mask's sprite.
void ResetDebugDisplayList(DebugDisplayList& list, CHitBody* body);
/// Takes every outline out of the primitive manager and deletes it.
void RemoveDebugPrimitives(DebugDisplayList& list);
/// Places every outline where its shape lies in the world; outlines of a body whose shape or mask was replaced
/// since are built anew first.
void PlaceDebugPrimitives(DebugDisplayList& list);
/// Draws the mask sprite centred where the mask lies in the world, turned with it, unscaled.
void DrawDebugMask(DebugDisplayList& list);
/// Where `shape` (one of the shown body's) lies in the world: its placement inside each enclosing composite,
/// then inside the body's world transform. Position and angle are what count.
EX::Transform ComputeDebugShapeTransform(const DebugDisplayList& list, const CHitBodyShape& shape);
/// Removes the outlines, deletes the mask sprite and its texture, and leaves the list idle.
void DestroyDebugDisplayList(DebugDisplayList& list);
