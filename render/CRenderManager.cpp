/*
 * Builds and tears down the root of the render tree. Init creates the screen stage, registers it
 * as a child and gives it its eight predefined layers. RegisterStage also records each named stage
 * in a name map, which FindStage reads and the destructor walks.
 */
#include "render/CRenderManager.h"

#include "core/Log.h"
#include "render/CRenderStage.h"

CRenderManager::~CRenderManager()
{
    // Each stage is detached from the container before it is deleted, so the container keeps no
    // pointer to freed memory.
    for (auto& entry : m_stages)
    {
        RemoveChild(entry.second);
        delete entry.second;
    }
    m_stages.clear();
}

void CRenderManager::Init()
{
    RegisterPredefined();
}

CRenderStage* CRenderManager::RegisterPredefined()
{
    auto* stage = new CRenderStage(RenderSystem::ScreenStageName());
    if (!RegisterStage(stage))
    {
        LogPrint(LOG_FATAL, "render.manager", "Failed to register predefined render stage");
        delete stage;
        return nullptr;
    }
    stage->SetZ(0.0f);
    // Indices 0 to 7 are exactly the range CreatePredefinedLayer accepts, so each index makes one
    // layer.
    for (int32_t index = 0; index < 8; ++index)
        CreatePredefinedLayer(stage, index);
    return stage;
}

bool CRenderManager::RegisterStage(CRenderStage* stage)
{
    if (!stage)
        return false;
    Name name = stage->GetName();
    // The duplicate check runs before AddChild, so a refused stage is never left as a child.
    // Stages with an empty name are added as children but never enter the map.
    if (!name.Empty() && m_stages.count(name))
        return false;
    if (!AddChild(stage))
        return false;
    if (!name.Empty())
        m_stages[name] = stage;
    return true;
}

CRenderStage* CRenderManager::FindStage(Name name) const
{
    auto it = m_stages.find(name);
    return it == m_stages.end() ? nullptr : it->second;
}

CRenderLayer* CRenderManager::CreatePredefinedLayer(CRenderStage* stage, int32_t index)
{
    if (index < 0 || index >= 8 || !stage)
        return nullptr;
    // The layer's name and its depth both come from its index.
    auto* layer = new CRenderLayer(GetPredefinedRenderLayerName(index));
    if (!stage->AddLayer(layer))
    {
        LogPrint(LOG_FATAL, "render.manager", "Failed to register predefined render layer");
        delete layer;
        return nullptr;
    }
    layer->SetZ(GetPredefinedRenderLayerDepth(index));
    return layer;
}
