/*
 * Builds the debug view of a hit body. The shape tree is walked once into a map from each shape to
 * its enclosing composite and its outline, and the outlines go to the primitive manager. The
 * mask's bits become a texture behind a sprite. Reset fills the list, PlaceDebugPrimitives moves
 * the outlines and rebuilds them when the body's content revision changes, and Destroy empties it.
 * The owner draws the mask through DrawDebugMask.
 */
#include "render/DebugDisplayList.h"

#include "core/Color.h"
#include "devices/ColorPacking.h"
#include "render/CHitBody.h"
#include "render/CHitBodyCircleShape.h"
#include "render/CHitBodyCompositeShape.h"
#include "render/CHitBodyConvexShape.h"
#include "render/CHitBodyMask.h"
#include "render/CHitBodyRectShape.h"
#include "render/RenderCore.h"
#include "render/hgeSprite.h"
#include "render/hgexPrimitives.h"

#include <cstring>

namespace
{
constexpr int32_t kCircleSegments = 24;
constexpr uint32_t kMaskSet = 0xFFFFFFFFu;
constexpr uint32_t kMaskClear = 0u;

// Makes the outline for one shape and registers it with the manager. A composite gets null because
// its children get outlines of their own.
hgexPrimitives::CPrimitive* CreateDebugPrimitiveForShape(const CHitBodyShape& shape)
{
    hgexPrimitives::CPrimitive* primitive = nullptr;
    switch (shape.GetKind())
    {
    case HitShapeKind::Circle: {
        auto* circle = new hgexPrimitives::CCirclePrimitive();
        // Each cast relies on GetKind reporting the shape's real class.
        circle->SetRadius(static_cast<const CHitBodyCircleShape&>(shape).GetRadius());
        circle->SetSegments(kCircleSegments);
        primitive = circle;
        break;
    }
    case HitShapeKind::Rect: {
        // Centred on the shape's origin, of the shape's size.
        const Box2<float>& extents = static_cast<const CHitBodyRectShape&>(shape).GetExtents();
        auto* rect = new hgexPrimitives::CRectPrimitive();
        rect->SetBox(Box2<float>(0.0f, 0.0f, 0.0f, 0.0f));
        rect->SetWidth(extents.GetWidth());
        rect->SetHeight(extents.GetHeight());
        primitive = rect;
        break;
    }
    case HitShapeKind::Convex: {
        auto* convex = new hgexPrimitives::CConvexPrimitive();
        convex->SetPoints(static_cast<const CHitBodyConvexShape&>(shape).GetContour());
        primitive = convex;
        break;
    }
    case HitShapeKind::Composite:
        return nullptr;
    }
    primitive->SetWireframe(true);
    primitive->SetColor(PackColor(Color(1.0f, 1.0f, 1.0f, 1.0f)));
    // From here the manager holds the outline. The list keeps only the pointer and takes it out
    // again in RemoveDebugPrimitives.
    hgexPrimitives::CPrimitiveManager::Instance()->Add(primitive);
    return primitive;
}

} // namespace

DebugDisplayList::~DebugDisplayList()
{
    DestroyDebugDisplayList(*this);
}

void DebugDisplayList::AddShape(const CHitBodyShape& shape, const CHitBodyShape* enclosing)
{
    // operator[] creates the entry, so a composite gets one too, with no primitive.
    // ComputeDebugShapeTransform can then climb through it.
    ShapeEntry& entry = m_entries[&shape];
    entry.enclosing = enclosing;
    if (shape.GetKind() == HitShapeKind::Composite)
    {
        // Children record this composite as their enclosing shape, and the recursion follows
        // nested composites to any depth.
        for (const auto& child : static_cast<const CHitBodyCompositeShape&>(shape).GetShapes())
            AddShape(*child, &shape);
        return;
    }
    entry.primitive = CreateDebugPrimitiveForShape(shape);
    // Outlines enter m_primitives depth first.
    if (entry.primitive)
        m_primitives.push_back(entry.primitive);
}

void DebugDisplayList::CreateMaskSprite()
{
    const CHitBodyMask* mask = m_body->GetMask();
    const uint32_t width = mask->GetWidth(), height = mask->GetHeight();
    // A mask of zero width or height makes no texture and leaves the sprite null.
    if (width == 0 || height == 0)
        return;
    const int32_t texture = RenderCore::CreateTexture(int32_t(width), int32_t(height));
    if (texture == -1)
        return;
    uint8_t* pixels = RenderCore::LockTexture(texture, false, 0, 0, 0, 0);
    const int32_t pitch = RenderCore::GetLockPitch(texture);
    // The pitch must hold a full row of 4-byte pixels; a width of 10 needs at least 40 bytes. On
    // failure the lock, if one was taken, is ended before the texture is freed.
    if (!pixels || pitch < int32_t(width * sizeof(uint32_t)))
    {
        if (pixels)
            RenderCore::UnlockTexture(texture, true);
        RenderCore::FreeTexture(texture);
        return;
    }
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // A set bit becomes a pixel with every byte 255; a clear bit becomes a pixel with
            // every byte 0.
            const uint32_t value = mask->GetBit(x, y) ? kMaskSet : kMaskClear;
            // Rows are stepped by the pitch rather than width times 4, since a row may be longer
            // than its pixels. memcpy writes the value without assuming the address is aligned.
            std::memcpy(pixels + size_t(y) * size_t(pitch) + x * sizeof(uint32_t), &value, sizeof(value));
        }
    RenderCore::UnlockTexture(texture, true);
    // The handle is kept only after a successful fill, so DeleteMaskSprite frees only textures
    // this list made.
    m_maskTexture = texture;
    m_maskSprite = std::make_unique<hgeSprite>(texture, 0.0f, 0.0f, float(width), float(height));
    m_maskSprite->SetZ(0.0f);
    m_maskSprite->SetAnchor(0.5f, 0.5f);
}

void DebugDisplayList::DeleteMaskSprite()
{
    // The sprite goes before the texture it draws from is freed.
    m_maskSprite.reset();
    if (m_maskTexture != -1)
        RenderCore::FreeTexture(m_maskTexture);
    // -1 marks that there is no texture, so a second call frees nothing.
    m_maskTexture = -1;
}

void ResetDebugDisplayList(DebugDisplayList& list, CHitBody* body)
{
    // The old outlines and sprite are removed first, so resetting to the same body rebuilds
    // everything.
    RemoveDebugPrimitives(list);
    list.DeleteMaskSprite();
    list.m_body = body;
    if (!body)
        return;
    // The revision is recorded so PlaceDebugPrimitives can tell when the body's content changed.
    list.m_bodyRevision = body->GetContentRevision();
    if (const CHitBodyShape* shape = body->GetShape())
        list.AddShape(*shape, nullptr);
    if (body->GetMask())
        list.CreateMaskSprite();
}

void RemoveDebugPrimitives(DebugDisplayList& list)
{
    // A manager already gone took its primitives with it.
    if (auto* manager = hgexPrimitives::CPrimitiveManager::InstancePointer())
        for (hgexPrimitives::CPrimitive* primitive : list.m_primitives)
            manager->Remove(primitive);
    list.m_primitives.clear();
    list.m_entries.clear();
}

void PlaceDebugPrimitives(DebugDisplayList& list)
{
    if (!list.m_body)
        return;
    // The outlines point at the shapes they were made for; a replaced shape takes them along.
    if (list.m_body->GetContentRevision() != list.m_bodyRevision)
        ResetDebugDisplayList(list, list.m_body);
    // Composite entries have no primitive and are skipped; their transforms still count through
    // the chain of their children.
    for (const auto& [shape, entry] : list.m_entries)
        if (entry.primitive)
            entry.primitive->SetTransform(ComputeDebugShapeTransform(list, *shape));
}

void DrawDebugMask(DebugDisplayList& list)
{
    if (!list.m_body || !list.m_maskSprite || !list.m_body->GetMask())
        return;
    // The body's world transform is synced before it is read.
    list.m_body->SyncTransform();
    const EX::Transform placed =
        CHitBodyObject::Place(list.m_body->GetMask()->GetTransform(), list.m_body->GetWorldTransform());
    // Only the position and angle of the placed transform are passed; its scale is not.
    list.m_maskSprite->DrawTransformed(placed.GetX(), placed.GetY(), placed.GetAngle(), 1.0f, 0.0f);
}

EX::Transform ComputeDebugShapeTransform(const DebugDisplayList& list, const CHitBodyShape& shape)
{
    // Starts from the shape's own transform and places it in each enclosing composite, innermost
    // first. For a circle inside composite B inside composite A, B places it, then A, then the
    // body.
    EX::Transform placed = shape.GetTransform();
    auto entry = list.m_entries.find(&shape);
    // A top-level shape has no enclosing composite, so the loop stops there. A shape missing from
    // the map is placed only by the body.
    while (entry != list.m_entries.end() && entry->second.enclosing)
    {
        placed = CHitBodyObject::Place(placed, entry->second.enclosing->GetTransform());
        entry = list.m_entries.find(entry->second.enclosing);
    }
    // Without a body, the result is relative to the body's frame.
    if (!list.m_body)
        return placed;
    list.m_body->SyncTransform();
    return CHitBodyObject::Place(placed, list.m_body->GetWorldTransform());
}

// The destructor also runs this, so a list destroyed while showing a body still frees its outlines
// and texture.
void DestroyDebugDisplayList(DebugDisplayList& list)
{
    RemoveDebugPrimitives(list);
    list.DeleteMaskSprite();
    list.m_body = nullptr;
}
