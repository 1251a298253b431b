#pragma once

#include <cstdint>
#include <memory>

class hgeSprite;
class xguiImageWidget;
class xguiTextWidget;
class xguiWidget;

// One side of the dialogue's stage: an image widget (a child of the panel's root, owned by the widget tree) that
// shows the panel's own copy of a character's picture, so that fading it leaves the resource's sprite alone.
class CutsceneDialogCharacterImage
{
  public:
    CutsceneDialogCharacterImage() = default;
    ~CutsceneDialogCharacterImage();
    CutsceneDialogCharacterImage(const CutsceneDialogCharacterImage&) = delete;
    CutsceneDialogCharacterImage& operator=(const CutsceneDialogCharacterImage&) = delete;

    /// Nothing for null (the image keeps its picture); otherwise shows a copy of the sprite at its size.
    void SetSprite(const hgeSprite* sprite);

    xguiImageWidget* widget = nullptr;
    std::unique_ptr<hgeSprite> sprite;
};

// What the dialogue's tasks work on: the cue text, the two characters, and copies of the gradient's and the text
// window's pictures (their alpha changes).
struct CutsceneDialogParts
{
    xguiWidget* root = nullptr;
    xguiTextWidget* text = nullptr;
    CutsceneDialogCharacterImage left;
    CutsceneDialogCharacterImage right;
    std::unique_ptr<hgeSprite> gradient;
    std::unique_ptr<hgeSprite> textWindow;
};

namespace CutsceneDialogAlpha
{
/// Sets the alpha (0 to 1) of the sprite's four vertex colours, keeping red, green and blue; nothing for null.
void SetSprite(hgeSprite* sprite, float alpha);
void SetText(xguiTextWidget* text, float alpha);
float OfSprite(const hgeSprite* sprite);
float OfText(const xguiTextWidget* text);
} // namespace CutsceneDialogAlpha

/// The size of the screen mode in use (800 x 600 without a graphics device).
void GetScreenSize(float& width, float& height);
