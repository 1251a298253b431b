#pragma once

#include "core/Color.h"
#include "core/StringEdict.h"
#include "render/RenderEdict.h"

#include <cstdint>

class CDisplayObjectContainer;

// Anything drawn: visibility, colour, blend mode, depth, the stage and layer it belongs to, and the
// container it is attached to. Containers do not own their display objects; owners attach and detach.
class CDisplayObject
{
  public:
    /// Float changes within this distance count as no change.
    static constexpr float kTolerance = 1.1920929e-7f;
    static constexpr int32_t kDefaultBlendMode = 18;

    /// Stage "screen", layer "scene".
    CDisplayObject();
    /// Stage "screen", the predefined layer `layerIndex` (0..7; "scene" for anything else).
    explicit CDisplayObject(int32_t layerIndex);
    /// Leaves its container when still attached, so that no container keeps a dangling pointer.
    virtual ~CDisplayObject();
    CDisplayObject(const CDisplayObject&) = delete;
    CDisplayObject& operator=(const CDisplayObject&) = delete;

    virtual bool IsContainer() const
    {
        return false;
    }
    virtual bool IsRenderStage() const
    {
        return false;
    }
    virtual bool IsRenderLayer() const
    {
        return false;
    }
    virtual void Render() = 0;
    virtual void OnVisibilityChanged()
    {
    }
    virtual void OnBlendModeChanged()
    {
    }
    virtual void OnColorChanged()
    {
    }
    virtual void OnZChanged()
    {
    }

    void SetVisible(bool visible);
    bool IsVisible() const
    {
        return m_visible;
    }
    void SetColor(const Color& color);
    const Color& GetColor() const
    {
        return m_color;
    }
    void SetZ(float z);
    float GetZ() const
    {
        return m_z;
    }
    void SetBlendMode(int32_t mode);
    int32_t GetBlendMode() const
    {
        return m_blendMode;
    }

    /// Changes the stage name and moves the object when it sits in a render layer.
    void SetRenderStage(Name stage);
    Name GetRenderStage() const
    {
        return m_edict.StageName();
    }
    /// Changes the layer name and moves the object when it sits in a render layer.
    void SetRenderLayer(Name layer);
    Name GetRenderLayer() const
    {
        return m_edict.LayerName();
    }
    const RenderSystem::LayerEdict& GetEdict() const
    {
        return m_edict;
    }

    /// Joins the layer the edict names; true when attached afterwards. Layers and stages refuse.
    bool Attach();
    /// True when detached afterwards. Layers and stages refuse.
    bool Detach();
    /// Moves the object to the layer its edict now names, when it sits in a render layer.
    void Reattach();
    /// Moves the object to `container` (may be null) without consulting the edict.
    void SetContainer(CDisplayObjectContainer* container);
    CDisplayObjectContainer* GetContainer() const
    {
        return m_container;
    }

  protected:
    bool m_visible = true;
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_blendMode = kDefaultBlendMode;
    float m_z = 0.5f;
    RenderSystem::LayerEdict m_edict;

  private:
    friend class CDisplayObjectContainer;
    /// Sets the container link, which the container remembers so that it can clear it when it goes first.
    void LinkTo(CDisplayObjectContainer* container);

    CDisplayObjectContainer* m_container = nullptr; // not owned
};
