/*
 * Shows a full-screen overlay quad whose opacity follows the timed run's value. It is set up
 * transparent when built and reset to the current value on Start, when it also attaches. Every
 * Update advances the run and copies the value into the quad's alpha, and Stop and the destructor
 * detach it.
 */
#include "game/locations/CLocationTransitionBlackOutEffect.h"

#include "core/Color.h"
#include "game/locations/DisplayOverlay.h"
#include "render/RenderCore.h"

#include <algorithm>

Name CLocationTransitionBlackOutEffect::TypeName()
{
    static const Name s_name("blackout");
    return s_name;
}

CLocationTransitionEffect* CLocationTransitionBlackOutEffect::Create()
{
    return new CLocationTransitionBlackOutEffect();
}

CLocationTransitionBlackOutEffect::CLocationTransitionBlackOutEffect() : CDisplayObject(kLayerIndex)
{
    // The quad starts at alpha 0 at this object's depth, so it shows nothing before Start.
    DisplayOverlay::SetUpOverlay(m_quad, 0.0f, GetZ());
}

CLocationTransitionBlackOutEffect::~CLocationTransitionBlackOutEffect()
{
    // Detaching here keeps a deleted effect from staying on its layer.
    Detach();
}

void CLocationTransitionBlackOutEffect::Update(float dt)
{
    // The quad shows the value reached by this update, so that the screen is black once the leave run is complete.
    CTimedLocationTransitionEffect::Update(dt);
    ApplyAlpha();
}

void CLocationTransitionBlackOutEffect::Start()
{
    CTimedLocationTransitionEffect::Start();
    SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    // The run restarts before this, so the quad takes the new run's starting value, not the
    // previous run's last one.
    DisplayOverlay::SetUpOverlay(m_quad, GetValue(), GetZ());
    Attach();
}

void CLocationTransitionBlackOutEffect::Stop()
{
    Detach();
}

void CLocationTransitionBlackOutEffect::Render()
{
    RenderCore::DrawQuad(m_quad);
}

void CLocationTransitionBlackOutEffect::ApplyAlpha()
{
    DisplayOverlay::SetAlpha(m_quad, GetValue());
}
