#pragma once

#include "gui/xguiWidget.h"

#include <cstdint>

class xguiTextWidget;

// Building steps the game's stock dialogs and their buttons share.
namespace DialogParts
{

/// Sets the window's size, its hit rectangle of the same size, and its position.
void PlaceWindow(xguiWidget* window, float x, float y, float width, float height);
/// The full-screen backdrop (z 0) and the background picture filling the window (z 1).
void AddBackdrop(xguiWidget* window, const char* picture);
/// A text widget filling its parent with auto height, in the font of that resource, with the two alignment words.
/// With `wrap` the text wraps at the widget's width; without it, it stays one line as written.
xguiTextWidget* MakeText(const char* font, int32_t textAlign, int32_t lineAlign, bool wrap);

/// Adds `child` under `parent` with the ordering key `z`; answers the child.
template <class T> T* AddAt(xguiWidget* parent, T* child, int32_t z)
{
    child->SetZOrder(z);
    parent->AddChild(child);
    return child;
}

} // namespace DialogParts
