#pragma once

#include "core/Vector2.h"
#include "effects/CSpriteGraphicsEffect.h"
#include "effects/GridMesh.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class hgeSprite;

// A sprite cut into an 11 x 11 grid whose vertices a growing vortex pulls in, twists and swallows, with a pulsing
// dot ("funnel-dot") and a fading, turning twirl ("funnel-twirl") at the vortex centre. The target sprite is read
// at SetSprite: its size, texture and the position its quad was last drawn at. When the vortex is done (or has
// no vertex left), the dot and the twirl vanish; the effect is finished once both are idle. A dot or twirl whose
// sprite is not ready or has no area stays idle and draws nothing; without a target the mesh is empty and the
// vortex done at once.
class CFunnelEffect : public CSpriteGraphicsEffect
{
  public:
    enum class PartState : int32_t
    {
        Appearing = 0,
        Pulsing = 1,
        Vanishing = 2,
        Idle = 3
    };

    // The vortex over the mesh; vertices are held by their index in the mesh.
    struct Vortex
    {
        GridMesh* mesh = nullptr; // the effect's own
        Vector2<float> centre;
        float duration = 2.0f;
        float pull = 1.0f;
        float twist = 0.5f;
        float speed = 3.0f;
        float acceleration = 0.5f;
        float radius = 4.0f;
        float innerRadius = 4.0f * 0.05f;
        float captureDistance = 2.0f;
        float captureDepth = 0.99f;
        std::vector<size_t> freeVertices;
        std::vector<size_t> capturedVertices;
        bool done = false;
        size_t swallowed = 0;

        /// Starts over on the mesh's vertices: every one free, and the speed, acceleration and pull scaled so that
        /// the reach grows over the mesh's diagonal. An empty mesh is done at once.
        void SetMesh(GridMesh* grid);
        void Step(float dt);
        /// Done, or nothing left to pull.
        bool IsOver() const
        {
            return done || (freeVertices.empty() && capturedVertices.empty());
        }
    };

    // The pulsing dot and the twirl share their states and their drawn copy of a sprite.
    struct Part
    {
        std::unique_ptr<hgeSprite> sprite; // own copy; none when missing or without area
        PartState state = PartState::Idle;
        float time = 0.0f;
        float scale = 0.0f;
        float appearTime = 0.5f;
        float vanishTime = 0.5f;
        float sizeFactor = 0.0f;
        float referenceArea = 0.0f; // 1 / (width x height) of the sprite
        Vector2<float> position;

        /// From appearing or pulsing to vanishing, with the time starting over.
        void StartVanishing();
    };

    struct Dot : Part
    {
        float pulse = 0.0f;
        float startScale = 0.0f;
        float scaleStep = 1.0f;
        float pulseAmplitude = 0.1f;
    };

    struct Twirl : Part
    {
        uint32_t color = 0; // the sprite's own
        float alpha = 0.0f;
        float angle = 0.0f;
        float startAlpha = 0.0f;
        float alphaStep = 1.0f;
        float alphaFactor = 0.1f;
        float startScale = 1.5f;
        float scaleStep = -0.5f;
        float angularSpeed = -1.5707964f;
    };

    static constexpr int kGridSize = 11;

    /// Takes copies of "funnel-dot" and "funnel-twirl" when they are ready; both start appearing.
    CFunnelEffect();
    ~CFunnelEffect() override;

    void SetSprite(const hgeSprite* sprite) override;
    bool IsFinished() const override;
    /// The vortex, the twirl and the dot step; once the vortex is over, the dot and the twirl vanish.
    void Update(float dt) override;
    /// The mesh, then the twirl, then the dot.
    void Render() override;

    const GridMesh& GetMesh() const
    {
        return m_mesh;
    }
    const Vortex& GetVortex() const
    {
        return m_vortex;
    }
    const Dot& GetDot() const
    {
        return m_dot;
    }
    const Twirl& GetTwirl() const
    {
        return m_twirl;
    }

  private:
    void StepDot(float dt);
    void StepTwirl(float dt);

    GridMesh m_mesh{kGridSize, kGridSize};
    Vortex m_vortex;
    Dot m_dot;
    Twirl m_twirl;
};
