/*
 * Turns a started highlight hint into three particle effects placed around the target's depth and
 * hands them to the effect manager. OnHintStarted builds the effects from the hint's context and
 * starts listening to the manager. OnAppearBegin passes the effects over and starts those the
 * manager takes, and OnDisappearBegin stops them. The manager's removal reports clear the fields
 * until none remain, and then the hint is hidden. ReleaseEffects settles who deletes each effect,
 * and it runs before a rebuild, at hint end and in the destructor.
 */
#include "game/screens/CNewGameHintHighlightObjectView.h"

#include "core/CParamValue.h"
#include "core/CParams.h"
#include "effects/CEffectManager.h"
#include "game/hints/CHint.h"
#include "game/screens/CNewHighlightObjectHintEffect.h"
#include "game/screens/HighlightObjectHint.h"
#include "render/CDisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinZOffset = 0.000001f;

/// The value under `key` when it is a float (not a NaN), clamped; otherwise `current`.
float ReadClamped(const ParamMap& params, const char* key, float current, float low, float high)
{
    float value = 0.0f;
    // A "zoffset" of 5 becomes 1, and an infinity clamps to the nearest bound; a NaN or a value of
    // another kind leaves the current value.
    if (!GetTypedParam(params, Name(key), value) || std::isnan(value))
        return current;
    return std::clamp(value, low, high);
}

float Bound(float z, float low, float high)
{
    // Unlike std::clamp, this works when low is above high: with zmin 0.5 and zmax -0.5, a z of 0
    // becomes 0.5.
    if (z < low)
        return low;
    if (z > high)
        return high;
    return z;
}
} // namespace

CNewGameHintHighlightObjectView::CNewGameHintHighlightObjectView() = default;

CNewGameHintHighlightObjectView::~CNewGameHintHighlightObjectView()
{
    // A view released before its hint finished must not stay among the manager's listeners.
    if (CEffectManager* effects = CEffectManager::InstancePointer())
        effects->RemoveListener(this);
    ReleaseEffects();
}

void CNewGameHintHighlightObjectView::SetParams(const CParams& block)
{
    CHintBaseView::SetParams(block);
    const ParamMap& params = block.ToMap();
    GetTypedParam(params, Name("clouds"), cloudsResource);
    GetTypedParam(params, Name("stars"), starsResource);
    GetTypedParam(params, Name("flash"), flashResource);
    // A key that is absent keeps its previous value, so a later block overrides only what it
    // names.
    zoffset = ReadClamped(params, "zoffset", zoffset, kMinZOffset, 1.0f);
    zmin = ReadClamped(params, "zmin", zmin, -1.0f, 1.0f);
    zmax = ReadClamped(params, "zmax", zmax, -1.0f, 1.0f);
}

void CNewGameHintHighlightObjectView::OnHintStarted()
{
    CHint* hint = GetHint();
    if (!hint)
        return;
    // Held while the effects are made: the hint may let its target go meanwhile.
    const HighlightObjectHint::ContextPtr context(
        dynamic_cast<HighlightObjectHint::Context*>(hint->GetContext().get()));
    // A hint whose context is not a highlight context gets no effects and no listener.
    if (!context)
        return;
    CreateEffects(*context);
    CEffectManager::Instance()->AddListener(this);
}

void CNewGameHintHighlightObjectView::CreateEffects(const HighlightObjectHint::Context& context)
{
    CDisplayObject* display = context.display;
    // Without a target or a container there is nowhere to place effects, and effects from an
    // earlier start are left as they are.
    if (!display || !display->GetContainer())
        return;
    CDisplayObjectContainer* container = display->GetContainer();
    const float a = display->GetZ();
    // A target at z 0.3 with zoffset 0.1 puts the clouds at 0.4 and the stars at 0.2; the flash
    // sits at the lower of zmin and zmax, which is -1 by default.
    const float zc = Bound(a + zoffset, zmin, zmax);
    const float zs = Bound(a - zoffset, zmin, zmax);
    const float zf = std::min(zmin, zmax);

    // Releasing first means a repeated start replaces the effects instead of losing them.
    ReleaseEffects();
    const struct
    {
        CNewHighlightObjectHintEffect** field;
        float z;
        ResourceName resource;
    } rows[] = {{&clouds, zc, cloudsResource}, {&stars, zs, starsResource}, {&flash, zf, flashResource}};
    for (const auto& row : rows)
    {
        auto* effect = new CNewHighlightObjectHintEffect();
        effect->SetZ(row.z);
        effect->SetResource(row.resource);
        effect->SetZone(context.body);
        if (container->IsRenderLayer())
        {
            // The effect manager attaches it to the target's layer when it takes it.
            effect->SetRenderStage(display->GetRenderStage());
            effect->SetRenderLayer(display->GetRenderLayer());
            effect->Reattach();
        }
        else
            effect->SetContainer(container);
        *row.field = effect;
    }
}

void CNewGameHintHighlightObjectView::OnAppearBegin()
{
    CEffectManager* effects = CEffectManager::InstancePointer();
    // Each flag records whether the manager took that effect, and ReleaseEffects uses it to decide
    // whether the view deletes the effect.
    cloudsAdded = effects && clouds && effects->AddEffect(clouds);
    starsAdded = effects && stars && effects->AddEffect(stars);
    flashAdded = effects && flash && effects->AddEffect(flash);
    // If the manager took none, the hint ends at once instead of showing nothing.
    if (!cloudsAdded && !starsAdded && !flashAdded)
    {
        HideHint();
        return;
    }
    if (cloudsAdded)
        clouds->Start();
    if (starsAdded)
        stars->Start();
    if (flashAdded)
        flash->Start();
}

void CNewGameHintHighlightObjectView::OnDisappearBegin()
{
    // Only stopped here; the effects stay with the manager until it removes them.
    for (CNewHighlightObjectHintEffect* effect : {clouds, stars, flash})
        if (effect)
            effect->Stop();
}

void CNewGameHintHighlightObjectView::OnHintFinished()
{
    if (CEffectManager* effects = CEffectManager::InstancePointer())
        effects->RemoveListener(this);
    ReleaseEffects();
}

void CNewGameHintHighlightObjectView::ReleaseEffects()
{
    CEffectManager* effects = CEffectManager::InstancePointer();
    const struct
    {
        CNewHighlightObjectHintEffect** field;
        bool* added;
    } rows[] = {{&clouds, &cloudsAdded}, {&stars, &starsAdded}, {&flash, &flashAdded}};
    for (const auto& row : rows)
    {
        CNewHighlightObjectHintEffect* effect = *row.field;
        *row.field = nullptr;
        if (effect)
        {
            // The manager deletes what it holds; what it never took is the view's.
            if (!(*row.added && effects && effects->RemoveEffect(effect)))
                delete effect;
        }
        *row.added = false;
    }
}

void CNewGameHintHighlightObjectView::OnEffectAdded(CEffect*)
{
}

void CNewGameHintHighlightObjectView::OnEffectRemoved(CEffect* effect)
{
    if (!effect)
        return;
    // The manager has taken this effect away, so the field is cleared without deleting; its added
    // flag is left for ReleaseEffects.
    for (CNewHighlightObjectHintEffect** field : {&clouds, &stars, &flash})
        if (*field && static_cast<CEffect*>(*field) == effect)
            *field = nullptr;
    // The last removal ends the hint.
    if (!clouds && !stars && !flash)
        HideHint();
}

void CNewGameHintHighlightObjectView::OnEffectFinished(CEffect*)
{
}

void CNewGameHintHighlightObjectView::HideHint()
{
    // Without a hint there is nothing to hide.
    if (CHint* hint = GetHint())
        hint->Hide();
}
