/*
 * Runs the "loading" phase. Enter keeps the loop running, pushes the wait cursor and attaches
 * itself for drawing; Leave undoes these in reverse order. It finishes once the resources manager
 * reports its loaded state. Render draws a white frame and a white untextured quad whose width
 * follows the share of slots not counted by CountState1.
 */
#include "game/flow/GamePhasesGameBootstrapPhase.h"

#include "devices/CGraphicsDevice.h"
#include "game/flow/GameFlowHooks.h"
#include "game/flow/GameResourcesManager.h"
#include "gui/xguiCursorController.h"

#include <cmath>

namespace Game::Phases
{
namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kDepth = 0.5f;

Name WaitCursorName()
{
    const FlowHooks& hooks = AccessFlowHooks();
    // Leave asks again when it pops, so the row must give the same name Enter pushed.
    return hooks.waitCursorName ? hooks.waitCursorName() : Name("wait");
}

} // namespace

GameBootstrapPhase::GameBootstrapPhase() : Phase(Name("loading")), CDisplayObject(kLayerIndex)
{
}

bool GameBootstrapPhase::IsFinished()
{
    return Resources::Manager::Instance()->GetLoadState() == Resources::kStateLoaded;
}

void GameBootstrapPhase::Enter()
{
    Phase::Enter();
    SetKeepRunning(true);
    if (xguiCursorController* cursors = xguiCursorController::InstancePointer())
        cursors->PushCursor(WaitCursorName());
    Attach();
}

void GameBootstrapPhase::Leave()
{
    Detach();
    if (xguiCursorController* cursors = xguiCursorController::InstancePointer())
        cursors->PopCursor(WaitCursorName());
    SetKeepRunning(false);
    Phase::Leave();
}

void GameBootstrapPhase::Render()
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    if (!device)
        return;
    const Graphics::DisplayMode& mode = device->GetPresentation().GetDisplayMode();
    const float w = static_cast<float>(mode.width);
    const float h = static_cast<float>(mode.height);
    const Resources::Manager* libraries = Resources::Manager::Instance();
    const float slots = static_cast<float>(libraries->GetSlotCount());
    // With 10 slots and 3 counted by CountState1, (10 - 3) / 10 = 0.7 of the bar is filled.
    const float progress = (slots - static_cast<float>(libraries->CountState1())) / slots;

    // The frame spans a quarter to three quarters of the width and 47.5% to 52.5% of the height,
    // each edge floored then pushed half a pixel outward; at 1280x720: left 319.5, right 960.5,
    // top 341.5, bottom 378.5.
    const float left = std::floor(w * 0.5f * 0.5f) - 0.5f;
    const float right = std::floor(w * 0.5f * 1.5f) + 0.5f;
    const float top = std::floor(h * 0.5f * 0.95f) - 0.5f;
    const float bottom = std::floor(h * 0.5f * 1.05f) + 0.5f;
    device->DrawLine(left, top, right, top, kWhite, kDepth);
    device->DrawLine(right, top, right, bottom, kWhite, kDepth);
    device->DrawLine(right, bottom, left, bottom, kWhite, kDepth);
    device->DrawLine(left, bottom, left, top, kWhite, kDepth);

    // The fill sits inside the frame by (w + h) / 400; at 1280x720 that is 5, so at progress 0.7 x
    // runs from 324.5 to 324.5 + (955.5 - 324.5) x 0.7 = 766.2.
    const float inset = (w + h) * 0.0025f;
    const float x0 = left + inset;
    const float x1 = x0 + ((right - inset) - x0) * progress;
    const float y0 = top + inset;
    const float y1 = bottom - inset;
    Graphics::Quad quad;
    // No texture (-1); the corner u, v values still span 0 to 1.
    quad.texture = -1;
    quad.blend = Graphics::BlendDefault;
    const float corners[4][4] = {
        {x0, y0, 0.0f, 0.0f}, {x1, y0, 1.0f, 0.0f}, {x1, y1, 1.0f, 1.0f}, {x0, y1, 0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i)
        quad.v[i] = Graphics::Vertex{corners[i][0], corners[i][1], kDepth, kWhite, corners[i][2], corners[i][3]};
    device->DrawQuad(&quad);
}

} // namespace Game::Phases
