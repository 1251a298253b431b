// The registration of the scene script module's row: the table Scene, every scene-object class (each after its
// bases) and the global scene functions, in that order.
#include "game/scriptapi/SceneBinding.h"
#include "game/scriptapi/SceneScriptApi.h"

void RegisterSceneObjectScriptApi(lua_State* state)
{
    using namespace SceneBinding;
    RegisterSceneTable(state);
    RegisterSceneObjectClass(state);
    RegisterRenderableInterfaceClass(state);
    RegisterRenderableSceneObjectClass(state);
    RegisterSpriteClass(state);
    RegisterAnimationClass(state);
    RegisterTextClass(state);
    RegisterVideoClass(state);
    RegisterParticleEmitterClass(state);
    RegisterParticleXEmitterClasses(state);
    RegisterSimpleTooltipClass(state);
    RegisterSplineClass(state);
    RegisterSoundClass(state);
    RegisterMusicClass(state);
    RegisterLayerClass(state);
    RegisterActiveInterfaceClass(state);
    RegisterAggregateInterfaceClass(state);
    RegisterActiveSceneObjectClass(state);
    RegisterTriggerClass(state);
    RegisterHintingTriggerClass(state);
    RegisterSpriteTriggerClass(state);
    RegisterMouseShakeClass(state);
    RegisterAggregateClass(state);
    RegisterAttributesClass(state);
    RegisterHintProtoUnitClass(state);
    RegisterSceneFunctions(state);
}
