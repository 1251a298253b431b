/*
 * Maps the eight predefined render layers between index, name and depth, and keeps stage and layer
 * edicts. Each setter stores a name with a code derived from it, and bumps the change counter only
 * when something really changes. Resolve turns the stored names into stage and layer pointers
 * through the render manager, so the setters never look anything up themselves.
 */
#include "render/RenderEdict.h"

#include "render/CRenderManager.h"
#include "render/CRenderStage.h"

namespace
{

struct PredefinedLayer
{
    const char* name;
    float depth;
};

// Index 1 is the topmost layer; drawing goes by descending depth, not by index.
constexpr PredefinedLayer kPredefined[8] = {{"screen-background", 1.0f},
                                            {"screen-overlay", -1.0f},
                                            {"scene-background", 0.75f},
                                            {"scene", 0.5f},
                                            {"scene-overlay", 0.25f},
                                            {"ui-background", -0.25f},
                                            {"ui", -0.5f},
                                            {"ui-overlay", -0.75f}};

bool IsPredefinedIndex(int32_t index)
{
    return index >= 0 && index < 8;
}

/// The predefined index of a layer name, or -1.
int32_t PredefinedIndexOf(Name name)
{
    for (int32_t i = 0; i < 8; ++i)
        if (name == Name(kPredefined[i].name))
            return i;
    return -1;
}

} // namespace

Name GetPredefinedRenderLayerName(int32_t index)
{
    if (index == RenderSystem::kEmptyCode || index == RenderSystem::kOtherCode)
        return Name();
    // Indices outside the table fall back to the "scene" row, so index 42 gives "scene" here and
    // depth 0.5 below; 100 and 200 are caught first and never index the table.
    return Name(kPredefined[IsPredefinedIndex(index) ? index : RenderSystem::kSceneLayerIndex].name);
}

float GetPredefinedRenderLayerDepth(int32_t index)
{
    if (index == RenderSystem::kEmptyCode || index == RenderSystem::kOtherCode)
        return 0.0f;
    return kPredefined[IsPredefinedIndex(index) ? index : RenderSystem::kSceneLayerIndex].depth;
}

namespace RenderSystem
{

Name ScreenStageName()
{
    static const Name screen("screen");
    return screen;
}

void StageEdict::Reset()
{
    // Returning early keeps the counter still, so an owner that has already resolved "screen" does
    // not resolve it again.
    if (m_stageCode == kScreenStageCode)
        return;
    m_stageCode = kScreenStageCode;
    m_stageName = ScreenStageName();
    ++m_changeCounter;
}

void StageEdict::SetName(Name name)
{
    if (name == m_stageName)
        return;
    m_stageCode = name.Empty() ? kEmptyCode : name == ScreenStageName() ? kScreenStageCode : kOtherCode;
    m_stageName = name;
    ++m_changeCounter;
}

void StageEdict::ResolveStage()
{
    // Cleared first so that a skipped or failed lookup leaves null rather than the previously
    // found stage.
    m_stage = nullptr;
    if (m_stageCode == kEmptyCode || m_stageName.Empty())
        return;
    m_stage = CRenderManager::Instance()->FindStage(m_stageName);
}

void LayerEdict::SetIndex(int32_t index)
{
    if (index == m_layerCode)
        return;
    // The code is stored as given while the name follows the fallback: SetIndex(42) keeps code 42
    // with the name "scene", and SetIndex(kOtherCode) keeps 200 with an empty name.
    m_layerCode = index;
    m_layerName = GetPredefinedRenderLayerName(index);
    ++m_changeCounter;
}

void LayerEdict::SetName(Name name)
{
    // This overload hides StageEdict::SetName, so the stage name of a LayerEdict can be set only
    // through a StageEdict reference or a qualified call.
    if (name == m_layerName)
        return;
    if (name.Empty())
        m_layerCode = kEmptyCode;
    else
    {
        int32_t index = PredefinedIndexOf(name);
        // A name that matches a predefined row gets that row's index, so "ui" gives 6; any other
        // name gets kOtherCode.
        m_layerCode = index >= 0 ? index : kOtherCode;
    }
    m_layerName = name;
    ++m_changeCounter;
}

void LayerEdict::Resolve()
{
    ResolveStage();
    // ResolveStage refreshes m_stage, but ResolveLayer finds the stage a second time by name
    // rather than using m_stage.
    if (m_stageCode == kEmptyCode || m_layerCode == kEmptyCode)
        m_layer = nullptr;
    else
        m_layer = ResolveLayer(m_stageName, m_layerName);
}

CRenderLayer* LayerEdict::ResolveLayer(Name stage, Name layer)
{
    if (stage.Empty() || layer.Empty())
        return nullptr;
    CRenderStage* found = CRenderManager::Instance()->FindStage(stage);
    return found ? found->FindLayer(layer) : nullptr;
}

} // namespace RenderSystem
