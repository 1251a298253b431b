#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "render/CDisplayObjectContainer.h"

#include <cstdint>
#include <map>

class CRenderStage;
class CRenderLayer;

// The root of all drawing: a container of render stages, created with stage "screen" and its eight
// predefined layers. Owns its stages. The game application deletes it through DestroyInstance.
class CRenderManager : public Singleton<CRenderManager, SingletonBehavior::DoNotSelfDestroy>,
                       public CDisplayObjectContainer
{
  public:
    ~CRenderManager() override;
    void Initialize() override
    {
        Init();
    }

    void Init();
    /// Stage "screen" with its layers; null when the stage cannot be registered.
    CRenderStage* RegisterPredefined();
    /// Takes ownership when true; false for null, a name already mapped, or a stage already held.
    bool RegisterStage(CRenderStage* stage);
    CRenderStage* FindStage(Name name) const;
    /// The predefined layer `index` (0..7) added to `stage`; null for other indices or when refused.
    CRenderLayer* CreatePredefinedLayer(CRenderStage* stage, int32_t index);

  private:
    friend class Singleton<CRenderManager, SingletonBehavior::DoNotSelfDestroy>;
    CRenderManager() = default;

    std::map<Name, CRenderStage*> m_stages; // owned
};
