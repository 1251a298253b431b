#pragma once

#include "core/CTransformObject.h"
#include "core/StringEdict.h"
#include "render/CDisplayObject.h"

#include <cstdint>

// The base of every timed effect: something that updates itself, says when it has finished and, when it is
// renderable, draws through its display part at the world transform of its node. The effect manager owns the
// effects handed to it and deletes them; effect components play effects that others own. The display part starts
// visible, white, with the default blend mode, on the "scene-overlay" layer unless a derived class picks another.
// Main thread only.
class CEffect : public CTransformObject, public CDisplayObject
{
  public:
    /// The predefined layer "scene-overlay".
    static constexpr int32_t kSceneOverlayLayer = 4;
    /// The predefined layer "ui-overlay".
    static constexpr int32_t kUiOverlayLayer = 7;

    CEffect();
    explicit CEffect(int32_t layerIndex);
    ~CEffect() override;

    virtual bool IsFinished() const = 0;
    /// Whether the manager puts the display part into its render layer while it holds the effect.
    virtual bool IsRenderable() const
    {
        return false;
    }
    /// `dt` in seconds.
    virtual void Update(float dt) = 0;
    /// Draws nothing here.
    void Render() override
    {
    }

    Name GetName() const
    {
        return m_name;
    }
    void SetName(Name name)
    {
        m_name = name;
    }

  private:
    Name m_name;
};
