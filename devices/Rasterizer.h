#pragma once

#include "core/StringEdict.h"
#include "devices/TrackedValue.h"

#include <cstdint>
#include <deque>

namespace Graphics
{

// The comparison of the z-buffer and the alpha test.
enum Predicate : int32_t
{
    PredicateAlways = 0,
    PredicateNever = 1,
    PredicateEqual = 2,
    PredicateNotEqual = 3,
    PredicateLess = 4,
    PredicateLessEqual = 5,
    PredicateGreater = 6,
    PredicateGreaterEqual = 7
};

struct DepthTest
{
    bool enabled;
    float ref;
    Predicate predicate;
};

struct RasterizerState
{
    int32_t fillMode = 0;  // 0 solid, 1 wireframe
    int32_t culling = 2;   // 0 off, anything else on
    int32_t cullOrder = 0; // 0 culls counter-clockwise faces, 1 clockwise ones
    bool scissor = false;
    DepthTest zbuffer{true, 1.0f, PredicateLess};
    DepthTest alphatest{true, 1.0f, PredicateGreaterEqual}; // ref on the 0..255 scale

    bool operator==(const RasterizerState& o) const
    {
        auto same = [](const DepthTest& a, const DepthTest& b) {
            return a.enabled == b.enabled && a.ref == b.ref && a.predicate == b.predicate;
        };
        return fillMode == o.fillMode && culling == o.culling && cullOrder == o.cullOrder && scissor == o.scissor &&
               same(zbuffer, o.zbuffer) && same(alphatest, o.alphatest);
    }
};

struct ViewportState
{
    int32_t x = 0, y = 0, width = 800, height = 600;
    double minZ = -1.0, maxZ = 1.0;

    bool operator==(const ViewportState& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height && minZ == o.minZ && maxZ == o.maxZ;
    }
};

struct ScissorRect
{
    int32_t x = 0, y = 0, width = 0, height = 0;

    bool operator==(const ScissorRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

/// The predicate of a settings name; less for a name that is not one.
Predicate PredicateFromName(StringEdict<0> name);
/// The settings name of a predicate; the empty name outside 0..7.
StringEdict<0> PredicateName(Predicate predicate);

// Render state, viewport and scissor rectangle of a device, with a stack of saved states.
class Rasterizer
{
  public:
    virtual ~Rasterizer() = default;
    virtual void Apply() = 0;

    void SetState(const RasterizerState& state)
    {
        m_state.Set(state);
    }
    void SetViewport(const ViewportState& viewport)
    {
        m_viewport.Set(viewport);
    }
    void SetScissorRect(const ScissorRect& rect)
    {
        m_scissor.Set(rect);
    }
    const RasterizerState& GetState() const
    {
        return m_state.Get();
    }
    const ViewportState& GetViewport() const
    {
        return m_viewport.Get();
    }
    const ScissorRect& GetScissorRect() const
    {
        return m_scissor.Get();
    }

    TrackedValue<RasterizerState>& StateValue()
    {
        return m_state;
    }
    TrackedValue<ViewportState>& ViewportValue()
    {
        return m_viewport;
    }
    TrackedValue<ScissorRect>& ScissorValue()
    {
        return m_scissor;
    }

    void PushState()
    {
        m_saved.push_back({m_state.Get(), m_viewport.Get(), m_scissor.Get()});
    }
    /// Restores the last saved state; nothing on an empty stack.
    void PopState()
    {
        if (m_saved.empty())
            return;
        const Snapshot& top = m_saved.back();
        m_state.Set(top.state);
        m_viewport.Set(top.viewport);
        m_scissor.Set(top.scissor);
        m_saved.pop_back();
    }

  private:
    struct Snapshot
    {
        RasterizerState state;
        ViewportState viewport;
        ScissorRect scissor;
    };

    TrackedValue<RasterizerState> m_state{RasterizerState()};
    TrackedValue<ViewportState> m_viewport{ViewportState()};
    TrackedValue<ScissorRect> m_scissor{ScissorRect()};
    std::deque<Snapshot> m_saved;
};

} // namespace Graphics
