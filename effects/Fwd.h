/*
 * Lets headers name the effect classes, their component interfaces, the aspect templates and the
 * grid mesh through pointers or references without including their definitions.
 */
#pragma once

// Forward declarations of the effects library.
class CEffect;
class CGraphicsEffect;
class CSpriteGraphicsEffect;
class CEffectManager;
class CEffectManagerListener;
class CSoundEffect;
class CEffectProxySceneObject;
class CEffectGameTask;
class CParticleGraphicsEffect;
class CFlashLineParticlesEffect;
class CFlashLineScaleEffect;
class CShakeEffect;
class CFunnelEffect;
class GridMesh;

class IEffectComponentNotify;
class IEffectComponentBase;
class IEffectComponent;
class IEffectPlayerComponent;
template <class T> class IEffectAspect;
template <class T> class IEffectPlayerAspect;
class CEffectComponent;
class CSoundEffectComponent;
class CSpriteEffectComponent;
class CEffectPlayerComponent;
