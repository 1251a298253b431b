#include "scene/CSceneManager.h"

#include "core/CTransformNode.h"
#include "core/ListenerWalk.h"
#include "scene/CAnimationHandler.h"
#include "scene/CAttributesSceneObjectHandler.h"
#include "scene/CBoneAnimationHandler.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CHintProtoUnitSceneObjectHandler.h"
#include "scene/CLayerSceneObjectHandler.h"
#include "scene/CMusicSceneObjectHandler.h"
#include "scene/CSceneObjectManager.h"
#include "scene/CSceneTaskLink.h"
#include "scene/CSimpleTooltipHandler.h"
#include "scene/CSoundSceneObjectHandler.h"
#include "scene/CSplineSceneObjectHandler.h"
#include "scene/CSpriteHandler.h"
#include "scene/CStudioModelSceneObjectHandler.h"
#include "scene/CTextSceneObjectHandler.h"
#include "scene/CTextureAnimationHandler.h"
#include "scene/CVideoSceneObjectHandler.h"
#include "tasks/CGameTaskManager.h"

#include <utility>

namespace
{

using HandlerFactory = CSceneObjectHandlerPtr (*)();

template <class H> CSceneObjectHandlerPtr MakeHandler()
{
    return CSceneObjectHandlerPtr(new H());
}

struct HandlerRow
{
    const char* key;
    HandlerFactory make;
};

// The engine's scene-object types in registration order. Rows of types this library does not hold yet are added
// in their place as those types arrive: sprite, animation, bone animation, texture animation, studio model,
// spline, trigger, sprite trigger, hinting trigger, mouse shake, scene events, inventory events, aggregate,
// video, text, simple tooltip, particle emitters (classic, extended), sound, music, hint proto unit, layer,
// attributes.
const HandlerRow kHandlerRows[] = {
    {"sceneobject/sprite", &MakeHandler<CSpriteHandler>},
    {"sceneobject/animation", &MakeHandler<CAnimationHandler>},
    {"sceneobject/animation/bones", &MakeHandler<CBoneAnimationHandler>},
    {"sceneobject/animation/texture", &MakeHandler<CTextureAnimationHandler>},
    {"sceneobject/studiomodel", &MakeHandler<CStudioModelSceneObjectHandler>},
    {"sceneobject/spline", &MakeHandler<CSplineSceneObjectHandler>},
    {"sceneobject/video", &MakeHandler<CVideoSceneObjectHandler>},
    {"sceneobject/text", &MakeHandler<CTextSceneObjectHandler>},
    {"sceneobject/simpletooltip", &MakeHandler<CSimpleTooltipHandler>},
    {"sceneobject/sound", &MakeHandler<CSoundSceneObjectHandler>},
    {"sceneobject/music", &MakeHandler<CMusicSceneObjectHandler>},
    {"sceneobject/hint/protounit", &MakeHandler<CHintProtoUnitSceneObjectHandler>},
    {"sceneobject/layer", &MakeHandler<CLayerSceneObjectHandler>},
    {"sceneobject/attributes", &MakeHandler<CAttributesSceneObjectHandler>},
};

} // namespace

CSceneManager::CSceneManager() = default;

CSceneManager::~CSceneManager()
{
    // Objects leaving with the last context may still ask for the manager; they find no context rather than a
    // half-destroyed one.
    CSceneContextPtr last = std::move(m_context);
    last.reset();
    if (m_taskLink && CGameTaskManager::GetSceneLink() == m_taskLink.get())
        CGameTaskManager::SetSceneLink(nullptr);
}

void CSceneManager::Init()
{
    RegisterSceneObjectHandlers();
    CreateContext();
    m_taskLink = std::make_unique<CSceneTaskLink>();
    CGameTaskManager::SetSceneLink(m_taskLink.get());
}

void CSceneManager::RegisterSceneObjectHandlers()
{
    CSceneObjectHandlerManager* handlers = CSceneObjectHandlerManager::Instance();
    for (const HandlerRow& row : kHandlerRows)
        handlers->RegisterHandler(Name(row.key), row.make());
}

void CSceneManager::CreateContext()
{
    CSceneContextPtr old = std::move(m_context);
    m_context = new CSceneContext();
    // Registrations made while the old scene goes (eternal objects taken along) already reach the new registry.
    old.reset();
    CSceneContextPtr current = m_context;
    WalkListeners(m_listeners,
                  [&current](CSceneManagerListener* listener) { listener->OnSceneContextReplaced(*current); });
}

void CSceneManager::Update(float dt)
{
    // Held for the tick: a context replaced by an object's update goes when the pass is over, not during it.
    CSceneContextPtr context = m_context;
    if (!context)
        return;
    context->GetTransformRoot()->Update(dt);
    context->GetObjectManager().Update(dt);
}

CSceneObjectManager* CSceneManager::GetObjectManager() const
{
    return m_context ? &m_context->GetObjectManager() : nullptr;
}

CSceneObjectManager* CSceneManager::CurrentObjectManager()
{
    const CSceneManager* manager = InstancePointer();
    return manager ? manager->GetObjectManager() : nullptr;
}

CTransformNodePtr CSceneManager::GetTransformRoot() const
{
    return m_context ? m_context->GetTransformRoot() : CTransformNodePtr();
}
