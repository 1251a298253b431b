#pragma once

class CSceneObjectProxyComponent;

// Told by a scene-object proxy when it is reset: the component world is discarding the tree the proxy belongs to
// (a destructor took the entity apart, or the tree's owner released it). Implemented by the scene objects that own
// a component tree through a proxy (the aggregate and the triggers). The proxy holds itself for the call, and a
// listener may, inside it, remove itself from the proxy's listeners, drop its references to the proxy and to the
// tree's root and take the tree apart; listeners removed meanwhile are not told. The proxy still has its type and
// path during the call. A listener is a raw pointer: it removes itself before it goes.
class CSceneObjectProxyComponentListener
{
  public:
    virtual ~CSceneObjectProxyComponentListener() = default;
    virtual void OnProxyReset(CSceneObjectProxyComponent* proxy) = 0;
};
