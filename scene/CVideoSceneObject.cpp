/*
 * Plays a video clip from m_filePath and draws its current frame. Play loads the clip into the
 * frame, starts it and copies blend mode, colour and depth into the frame. Stop stops and closes
 * the clip, and registering or unregistering the object stops it too. RenderContent draws only
 * once a frame has been shown, or with m_viewLastFrame keeps drawing the last shown frame after
 * the clip ends. Fullscreen scales the frame to the display mode.
 */
#include "scene/CVideoSceneObject.h"

#include "core/Transform.h"
#include "devices/CGraphicsDevice.h"
#include "devices/ColorPacking.h"
#include "media/VideoRecord.h"

#include <algorithm>

Name CVideoSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/video");
    return s_key;
}

CVideoSceneObject::CVideoSceneObject() : CRenderableSceneObject(TypeKey())
{
}

CVideoSceneObject::~CVideoSceneObject() = default;

void CVideoSceneObject::OnRegistered()
{
    CRenderableSceneObject::OnRegistered();
    Stop();
}

void CVideoSceneObject::OnUnregistered()
{
    CRenderableSceneObject::OnUnregistered();
    Stop();
}

bool CVideoSceneObject::IsRunning() const
{
    return IsVideoClipRunning(m_frame.GetRecord());
}

void CVideoSceneObject::Play(bool keepPlaying)
{
    // With no path there is nothing to play, so whatever was running stops.
    if (m_filePath.empty())
    {
        Stop();
        return;
    }
    if (IsRunning())
    {
        // keepPlaying leaves a running clip as it is; otherwise the clip restarts from a fresh
        // load.
        if (keepPlaying)
            return;
        Stop();
    }
    // m_shown is reset so that the previous clip's last frame is not drawn before this clip shows
    // a frame.
    m_shown = false;
    m_frame.Load(m_filePath);
    if (VideoRecord* record = m_frame.GetRecord())
    {
        PlayVideoClip(record);
        record->playing = true;
    }
    CopyDisplayState();
    Refresh();
}

void CVideoSceneObject::Stop()
{
    if (VideoRecord* record = m_frame.GetRecord())
    {
        StopVideoClip(record);
        record->playing = false;
    }
    m_frame.Close();
    m_shown = false;
    Refresh();
}

void CVideoSceneObject::UpdateDimension()
{
    m_dimension = Box2<float>(0.0f, 0.0f, m_frame.GetWidth(), m_frame.GetHeight());
}

void CVideoSceneObject::CopyDisplayState()
{
    OnBlendModeChanged();
    OnColorChanged();
    OnZChanged();
}

void CVideoSceneObject::OnBlendModeChanged()
{
    m_frame.SetBlendMode(GetBlendMode());
}

void CVideoSceneObject::OnColorChanged()
{
    m_frame.SetColor(PackColor(GetColor()));
}

void CVideoSceneObject::OnZChanged()
{
    m_frame.SetZ(GetZ());
}

void CVideoSceneObject::RenderContent()
{
    const VideoRecord* record = m_frame.GetRecord();
    const bool due = IsVideoClipRunning(record) && record->frameShown;
    if (due)
        m_shown = true;
    else if (!m_viewLastFrame || !m_shown)
        return;
    if (m_fullscreen)
    {
        DrawFullscreen();
        return;
    }
    // The frame's top-left corner on the object's place.
    SyncTransform();
    const Vector2<float>& position = GetWorldTransform().GetPosition();
    m_frame.Draw(position.x, position.y);
}

void CVideoSceneObject::DrawFullscreen()
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    const float w = m_frame.GetWidth(), h = m_frame.GetHeight();
    if (!device || w <= 0.0f || h <= 0.0f)
        return;
    const Graphics::DisplayMode& mode = device->GetPresentation().GetDisplayMode();
    const float displayWidth = float(mode.width), displayHeight = float(mode.height);
    // Each axis fills the display, larger frames shrinking to it as smaller ones grow.
    float sx = displayWidth / w, sy = displayHeight / h;
    if (m_proportional)
        sx = sy = std::min(sx, sy);
    float x = 0.0f, y = 0.0f;
    if (m_center)
    {
        x = (displayWidth - sx * w) * 0.5f;
        y = (displayHeight - sy * h) * 0.5f;
    }
    m_frame.DrawTransformed(x, y, 0.0f, sx, sy);
}
