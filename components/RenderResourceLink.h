#pragma once

#include "core/StringEdict.h"
#include "resources/Lent.h"
#include "resources/ResourceFwd.h"

class hgeSprite;

// The sprite or animation a render component draws, borrowed from a loaded resource. The resource manager owns
// the object and deletes it when the resource is released (its instance is reset) or destroyed, without telling
// anyone; the link keeps the object as Resources::Lent, which learns of that through the object's liveness flag.
// A link whose object is gone forgets it (it never looks it up again by itself). Main thread only.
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
    /// The linked object while it lives; once it is gone the link is cleared and the answer is null.
    hgeSprite* Get();
    /// Forgets the object.
    void Clear();

  private:
    /// The object the instance holds now (null when it holds none or is not of the link's kind).
    hgeSprite* ObjectOf(const Resources::Instance* instance) const;

    Kind m_kind;
    Resources::Lent<hgeSprite> m_object;
};
