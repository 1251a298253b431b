#pragma once

#include "media/hgexNewVideo.h"
#include "scene/CRenderableSceneObject.h"

#include <string>

// Shows a video clip in a scene: a drawn scene object owning a video sprite, drawn at the object's place or
// stretched over the whole display, optionally keeping the last frame on screen once the clip is over. Scripts
// start and stop it; nothing starts it by itself. Main thread.
class CVideoSceneObject : public CRenderableSceneObject
{
  public:
    static Name TypeKey();

    CVideoSceneObject();
    /// Closes the clip and frees its texture.
    ~CVideoSceneObject() override;

    /// Attaches to the render layer (unless a slave), then stops any clip.
    void OnRegistered() override;
    /// Detaches, then stops the clip.
    void OnUnregistered() override;
    void RenderContent() override;
    void UpdateDimension() override;
    void OnBlendModeChanged() override;
    void OnColorChanged() override;
    void OnZChanged() override;

    /// Starts the clip of the file path from its beginning; with `keepPlaying` a clip already running goes on
    /// instead. An empty file path only stops.
    void Play(bool keepPlaying = true);
    /// Stops and closes the clip.
    void Stop();
    /// A clip is open, neither done nor paused, and started.
    bool IsRunning() const;

    const std::string& GetFilePath() const
    {
        return m_filePath;
    }
    void SetFilePath(const std::string& path)
    {
        m_filePath = path;
    }
    bool GetViewLastFrame() const
    {
        return m_viewLastFrame;
    }
    void SetViewLastFrame(bool on)
    {
        m_viewLastFrame = on;
    }
    bool GetFullscreen() const
    {
        return m_fullscreen;
    }
    void SetFullscreen(bool on)
    {
        m_fullscreen = on;
    }
    bool GetCenter() const
    {
        return m_center;
    }
    void SetCenter(bool on)
    {
        m_center = on;
    }
    bool GetProportional() const
    {
        return m_proportional;
    }
    void SetProportional(bool on)
    {
        m_proportional = on;
    }
    /// Whether a frame of the current clip has been drawn.
    bool WasShown() const
    {
        return m_shown;
    }
    const hgexNewVideo& GetFrameSprite() const
    {
        return m_frame;
    }

  private:
    /// Blend mode, colour and depth of the display part, onto the sprite.
    void CopyDisplayState();
    /// The frame stretched over the display's current mode.
    void DrawFullscreen();

    hgexNewVideo m_frame;
    std::string m_filePath;
    bool m_viewLastFrame = false;
    bool m_shown = false;
    bool m_fullscreen = true;
    bool m_center = true;
    bool m_proportional = true;
};
