/*
 * Forward-declares the scene module's classes and the types it only passes along, so headers can
 * hold pointers and references to them without including their definitions. The aliases at the end
 * bind the generic object manager, listener and handler templates to CSceneObject. They also name
 * the intrusive-pointer types of the reference-counted scene classes, so every header spells one
 * instantiation the same way.
 */
#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the scene module.
class CGenericObject;
class CSceneObject;
class CSceneObjectManager;
class CSceneTransformGraph;
class CSceneContext;
class CSceneManager;
class CSceneManagerListener;
class CSceneRegistryFollower;
class CSceneObjectElementUserData;
class CDefaultSceneObjectHandler;
class CRenderableHandler;
class CActiveSceneObjectHandler;
class CSceneEventDispatcher;
class CSceneEventDispatcherListener;
class IRenderableSceneObject;
class CRenderableSceneObjectBase;
class CRenderableSceneObject;
class IActiveSceneObject;
class CHintProtoUnit;
class CHintProtoUnitSceneObject;
class CLocationManagerListener;
class CEffectManagerListener;
class CGameManagerListenerHub;

// The scene-object types and what they use.
class CSpriteBasedSceneObject;
class CSpriteSceneObject;
class CAnimationSceneObject;
class CTextureAnimationSceneObject;
class TextureScroller;
class CSplineSceneObject;
class CTextSceneObject;
class CSimpleTooltip;
class CLayerSceneObject;
class CAttributesSceneObject;
class ISwitchProxy;
class ISoundEffectPlayer;
class CBone;
class CBoneAnimationData;
class CBoneAnimSequence;
struct CBoneAnimFrame;
class CBoneAnimChannel;
class CBoneAnimSequenceChannel;
class CBoneAnimChannelSet;
class CBoneAnimViewModel;
class CBoneAnimation;
class CBoneAnimationSceneObject;
class CStudioModel;
class CStudioModelMesh;
class CStudioModelSceneObject;

namespace tween
{
// An intrusive_ptr alias needs only this declaration; the count functions must be visible wherever
// such a pointer is copied or destroyed.
class Easing;
class Tweener;
class TweenerParam;
class TweenerListener;
class TweenProperty;
using TweenPropertyPtr = boost::intrusive_ptr<TweenProperty>;
} // namespace tween

// Defined by the hit-test layer and the game flow; the scene passes them on without looking inside.
class CHitBody;
// These types are only declared here, so scene headers can pass them by pointer without depending
// on their layers.
class CEffect;
class LocationPersistenceContext;

// These parameter lists must match the definitions, because the aliases below instantiate them
// with CSceneObject.
template <class T> class CGenericObjectManager;
template <class T> class CGenericObjectManagerListener;
template <class T> class CGenericObjectHandler;
template <class T, class H> class CGenericObjectHandlerManager;

using CSceneObjectHandler = CGenericObjectHandler<CSceneObject>;
using CSceneObjectHandlerManager = CGenericObjectHandlerManager<CSceneObject, CSceneObjectHandler>;
using CSceneObjectHandlerPtr = boost::intrusive_ptr<CSceneObjectHandler>;
using CSceneObjectListener = CGenericObjectManagerListener<CSceneObject>;
using CSceneObjectRegistry = CGenericObjectManager<CSceneObject>;
using CSceneContextPtr = boost::intrusive_ptr<CSceneContext>;
using CSceneObjectElementUserDataPtr = boost::intrusive_ptr<CSceneObjectElementUserData>;
using ISwitchProxyPtr = boost::intrusive_ptr<ISwitchProxy>;
