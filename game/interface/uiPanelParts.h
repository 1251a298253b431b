#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CHitBody;
class hgeSprite;
class xguiButtonWidget;
class xguiImageWidget;
class xguiTextWidget;
class xguiWidget;

// Building blocks of the game screen's panels.
namespace uiPanelParts
{

/// A hit body of one rectangle of that size, centred on its widget, moved `offsetX` to the right.
std::unique_ptr<CHitBody> RectBody(float width, float height, float offsetX = 0.0f);
/// An image of the sprite (none when missing) at the sprite's own size, at (x, y).
xguiImageWidget* Image(hgeSprite* sprite, float x, float y, int32_t z);
/// An image of the sprite resource named `sprite` (none when missing) at its own size.
xguiImageWidget* Image(const char* sprite, int32_t z);
/// An image filling its parent.
xguiImageWidget* Filling(hgeSprite* sprite, int32_t z);
xguiImageWidget* Filling(const char* sprite, int32_t z);
/// A panel title: a fixed box of `width` x `height` at (x, y) in the font, in the titles' yellow, centred, with the
/// interface string `stringIndex`.
xguiTextWidget* Title(const char* font, int32_t stringIndex, float x, float y, float width, float height, int32_t z);
/// A text widget with the font, colour (ARGB) and both alignment words 68, blend mode 18.
xguiTextWidget* Text(const char* font, uint32_t argb, const std::string& text, int32_t z);
/// Adds `child` to `parent` at (x, y); answers the child.
template <class Widget> Widget* Add(xguiWidget* parent, Widget* child, float x, float y);

} // namespace uiPanelParts

#include "gui/xguiWidget.h"

template <class Widget> Widget* uiPanelParts::Add(xguiWidget* parent, Widget* child, float x, float y)
{
    child->SetPosition(x, y);
    parent->AddChild(child);
    return child;
}
