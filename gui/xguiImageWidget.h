#pragma once

#include "gui/xguiImagePicture.h"
#include "gui/xguiWidget.h"

#include <memory>

// A widget that shows a sprite or an animation at the image's own size, its top-left corner on the widget's.
// With fit to picture (the default) the widget's size limits are held at the picture's size, so the widget takes
// that size under any layout; an empty picture sets limits of 0, which constrain nothing. Main thread only.
class xguiImageWidget : public xguiWidget
{
  public:
    xguiImageWidget();
    ~xguiImageWidget() override;

    /// Shows the sprite (not owned; null empties the picture), then RefreshPicture.
    void SetSprite(hgeSprite* sprite);
    /// Null unless the picture holds a sprite.
    hgeSprite* GetSprite() const;
    /// Shows the animation (not owned; null empties the picture), which advances with the widget's update; then
    /// RefreshPicture.
    void SetAnimation(hgeAnimation* animation);
    /// Null unless the picture holds an animation.
    hgeAnimation* GetAnimation() const;

    /// Nothing when unchanged; otherwise stores the flag and RefreshPicture.
    void SetFitToPicture(bool fit);
    bool GetFitToPicture() const
    {
        return m_fitToPicture;
    }
    /// With fit to picture, the size limits become the picture's size (enabled); without it, enabled limits are
    /// disabled.
    void RefreshPicture();

    const xguiImagePicture& GetPicture() const
    {
        return *m_picture;
    }

  protected:
    /// Advances an animation by dt seconds.
    void OnUpdate(float dt) override;
    /// Draws the image with its top-left corner on the widget's world position.
    void OnRender() override;

  private:
    bool m_fitToPicture = true;
    std::unique_ptr<xguiImagePicture> m_picture;
};
