/*
 * Shows a mist sprite on a grid mesh while the rush blocker blocks, driven by the blocker's
 * progress rather than by elapsed time. The constructor joins the blocker's listeners. A block
 * start copies the sprite once, sets the swirl speed from the block time, applies the first fade,
 * then joins the update manager and attaches; a block end undoes those last two steps. Each update
 * recomputes the alpha and moves the inner vertices.
 */
#include "game/screens/CGameRushBlockerView.h"

#include "core/Transform.h"
#include "devices/GraphicsPrimitives.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"

#include <cmath>

namespace
{
constexpr float kHalfPi = 1.5707964f;
constexpr float kRise = 0.05f;
constexpr float kFall = 0.95f;
constexpr int32_t kSceneOverlay = 4;
} // namespace

CGameRushBlockerView::CGameRushBlockerView() : CDisplayObject(kSceneOverlay)
{
    SetZ(-1.0f);
    CRushBlocker::Instance()->AddListener(this);
}

CGameRushBlockerView::~CGameRushBlockerView()
{
    // A rush blocker made now would only be told goodbye: at exit the services it joins may be gone already.
    if (CRushBlocker* blocker = CRushBlocker::InstancePointer())
        blocker->RemoveListener(this);
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    Detach();
    m_mesh.SetSprite(nullptr);
}

float CGameRushBlockerView::Envelope(float p)
{
    // Worked values: p 0.025 gives sin(pi/4), about 0.71, on the rise; 0.5 gives 1; and 0.975
    // gives sin(3pi/4), about 0.71, on the fall.
    if (p < 0.0f || p > 1.0f)
        return 0.0f;
    if (p <= kRise)
        return std::sin((p / kRise) * kHalfPi);
    if (p < kFall)
        return 1.0f;
    return std::sin(kHalfPi + ((p - kFall) / kRise) * kHalfPi);
}

void CGameRushBlockerView::OnRushBlockStarted()
{
    if (!m_sprite)
    {
        const hgeSprite* mist = Resources::GetSprite(ResourceName("rush-cooldown-mist"));
        // Without the resource nothing is attached or registered, so the block passes unseen.
        if (!mist)
            return;
        m_sprite = std::make_unique<hgeSprite>(*mist);
        if (GetBlendMode() != m_sprite->GetBlendMode())
            SetBlendMode(m_sprite->GetBlendMode());
        const Color color = Color::FromPacked(m_sprite->GetColor());
        if (!(GetColor() == color))
            SetColor(color);
    }
    // The swirl angle reaches blockTime * pi/2 radians at the end of a block, so longer blocks
    // turn further.
    m_swirlSpeed = kHalfPi * CRushBlocker::Instance()->GetBlockTime();
    m_mesh.SetSprite(m_sprite.get());
    m_mesh.SetTransform(EX::Transform(m_sprite->GetWidth() / 2.0f, m_sprite->GetHeight() / 2.0f));
    // Fading before Attach makes the first drawn frame use the envelope's alpha instead of the
    // sprite's own.
    Fade();
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
    Attach();
}

void CGameRushBlockerView::OnRushBlockFinished()
{
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    Detach();
}

void CGameRushBlockerView::Update(float)
{
    Fade();
    Swirl();
}

void CGameRushBlockerView::Fade()
{
    const float p = CRushBlocker::Instance()->GetBlockProgress();
    // The sprite's colour is the base each time, so only the alpha changes; the same packed colour
    // goes to the display object and to every vertex.
    Color color = m_sprite ? Color::FromPacked(m_sprite->GetColor()) : GetColor();
    color.a = Envelope(p);
    SetColor(color);
    const uint32_t packed = color.ToARGB();
    for (Graphics::Vertex& vertex : m_mesh.GetVertices())
        vertex.color = packed;
}

void CGameRushBlockerView::Swirl()
{
    if (m_mesh.GetVertices().empty())
        return;
    // Offsets are added to the current positions, so every update moves the vertices further along
    // their directions.
    const float a = m_swirlSpeed * CRushBlocker::Instance()->GetBlockProgress();
    const float s1 = std::sin(a);
    const float s2 = std::sin(2.5f * a);
    const float centre = (kCells + 1) / 2; // 8: the integer centre, as the rows and columns count
    for (int i = 1; i < kCells; ++i)
        for (int j = 1; j < kCells; ++j)
        {
            const float u = static_cast<float>(j) - centre;
            const float v = static_cast<float>(i) - centre;
            const float length2 = u * u + v * v;
            float du = 0.0f;
            float dv = 0.0f;
            // The centre vertex, at row and column 8, has no direction and stays still.
            if (std::fabs(length2) > 1.4210855e-14f)
            {
                const float length = std::sqrt(length2);
                du = u / length;
                dv = v / length;
            }
            Graphics::Vertex& vertex = m_mesh.At(i, j);
            // s1 pushes a vertex along the line from the centre, and s2 pushes it across that
            // line.
            vertex.x += s1 * du + s2 * dv;
            vertex.y += s1 * dv - s2 * du;
        }
}

void CGameRushBlockerView::Render()
{
    if (m_sprite)
        m_mesh.Render();
}
