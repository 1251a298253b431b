#pragma once

#include "core/StringEdict.h"
#include "resources/ResourceFwd.h"

class hgeSprite;

// The sprite or animation a render component draws, borrowed from a loaded resource. The resource manager owns
// the object and deletes it when the resource is released (its instance is reset) or destroyed, without telling
// anyone; so the link keeps counted references to the resource's entity and to the instance it took the object
// from, and Get checks before every use that the entity is alive, still has that instance, the instance is ready
// and still holds that object. A link that fails the check forgets the object (it never looks it up again by
// itself). Main thread only.
class RenderResourceLink
{
  public:
    enum class Kind
    {
        Sprite,   // the hgeSprite of a sprite resource (type 8)
        Animation // the hgeAnimation of an animation resource (type 9), handed out as its sprite base
    };

    explicit RenderResourceLink(Kind kind);
    ~RenderResourceLink();
    RenderResourceLink(const RenderResourceLink&) = delete;
    RenderResourceLink& operator=(const RenderResourceLink&) = delete;

    /// Looks the resource of that name up (the name is normalised first) and links its object when the resource
    /// is published and ready, nothing otherwise. Answers whether the linked object changed (from or to null).
    bool Acquire(ResourceName name);
    /// The linked object when it is still the resource's; otherwise the link is cleared and the answer is null.
    hgeSprite* Get();
    /// Forgets the object and lets go of the entity and the instance.
    void Clear();

  private:
    /// The object the instance holds now (null when it holds none or is not of the link's kind).
    hgeSprite* ObjectOf(const Resources::Instance* instance) const;
    /// The object the linked instance holds now; its class was checked when it was linked.
    hgeSprite* LinkedInstanceObject() const;

    Kind m_kind;
    Resources::EntityPtr m_entity;
    Resources::InstancePtr m_instance;
    hgeSprite* m_object = nullptr; // owned by m_instance while the check passes
};
