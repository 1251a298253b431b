#pragma once

#include "core/StringEdict.h"

#include <cstdint>

class CRenderStage;
class CRenderLayer;

/// The predefined layers by index 0..7; 100 and 200 give the empty name, other values the row of "scene".
Name GetPredefinedRenderLayerName(int32_t index);
/// Depth of a predefined layer; 100 and 200 give 0, other values outside 0..7 that of "scene".
float GetPredefinedRenderLayerDepth(int32_t index);

namespace RenderSystem
{

// Stage and layer codes beside the predefined layer indices.
constexpr int32_t kScreenStageCode = 0;
constexpr int32_t kEmptyCode = 100;
constexpr int32_t kOtherCode = 200;
constexpr int32_t kSceneLayerIndex = 3;
constexpr int32_t kScreenOverlayLayerIndex = 1;

/// The stage name "screen".
Name ScreenStageName();

// Names a container by stage and layer; the owner resolves it again only after a change.
class ContainerEdict
{
  public:
    virtual ~ContainerEdict() = default;
    virtual void Resolve() = 0;

    uint32_t ChangeCounter() const
    {
        return m_changeCounter;
    }
    uint32_t SyncedCounter() const
    {
        return m_syncedCounter;
    }
    bool IsOutOfSync() const
    {
        return m_changeCounter != m_syncedCounter;
    }
    void MarkSynced()
    {
        m_syncedCounter = m_changeCounter;
    }

  protected:
    uint32_t m_changeCounter = 0;
    uint32_t m_syncedCounter = 0;
};

class StageEdict : public ContainerEdict
{
  public:
    /// Stage "screen"; nothing changes when it is already that stage.
    void Reset();
    void SetName(Name name);
    void ResolveStage();

    int32_t StageCode() const
    {
        return m_stageCode;
    }
    Name StageName() const
    {
        return m_stageName;
    }
    CRenderStage* ResolvedStage() const
    {
        return m_stage;
    }

  protected:
    int32_t m_stageCode = kEmptyCode;
    Name m_stageName;
    CRenderStage* m_stage = nullptr; // not owned
};

class LayerEdict : public StageEdict
{
  public:
    void SetIndex(int32_t index);
    void SetName(Name name);
    void Resolve() override;

    /// The layer `layer` of the registered stage `stage`; null when either is empty or missing.
    static CRenderLayer* ResolveLayer(Name stage, Name layer);

    int32_t LayerCode() const
    {
        return m_layerCode;
    }
    Name LayerName() const
    {
        return m_layerName;
    }
    CRenderLayer* ResolvedLayer() const
    {
        return m_layer;
    }

  protected:
    int32_t m_layerCode = kEmptyCode;
    Name m_layerName;
    CRenderLayer* m_layer = nullptr; // not owned
};

} // namespace RenderSystem
