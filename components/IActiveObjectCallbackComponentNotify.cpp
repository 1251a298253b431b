/*
 * Gives every notification an empty body with unnamed parameters, so a listener overrides only the
 * events it cares about and an override need not call the base.
 */
#include "components/IActiveObjectCallbackComponentNotify.h"

void IActiveObjectCallbackComponentNotify::OnMouseEnter(IActiveObjectComponent*, int32_t, int32_t)
{
}

void IActiveObjectCallbackComponentNotify::OnMouseLeave(IActiveObjectComponent*, int32_t, int32_t)
{
}

void IActiveObjectCallbackComponentNotify::OnFocusGain(IActiveObjectComponent*)
{
}

void IActiveObjectCallbackComponentNotify::OnFocusLost(IActiveObjectComponent*)
{
}

// From here to the end, each notification takes the object, a screen position and a button number.
// The object may be null, so an override checks it before use.
void IActiveObjectCallbackComponentNotify::OnMouseDown(IActiveObjectComponent*, int32_t, int32_t, int32_t)
{
}

void IActiveObjectCallbackComponentNotify::OnMouseUp(IActiveObjectComponent*, int32_t, int32_t, int32_t)
{
}

void IActiveObjectCallbackComponentNotify::OnMouseClick(IActiveObjectComponent*, int32_t, int32_t, int32_t)
{
}

void IActiveObjectCallbackComponentNotify::OnDragStarted(IActiveObjectComponent*, int32_t, int32_t, int32_t)
{
}

void IActiveObjectCallbackComponentNotify::OnDragFinished(IActiveObjectComponent*, int32_t, int32_t, int32_t)
{
}

void IActiveObjectCallbackComponentNotify::OnPicked(IActiveObjectComponent*, int32_t, int32_t, int32_t)
{
}

void IActiveObjectCallbackComponentNotify::OnDropped(IActiveObjectComponent*, int32_t, int32_t, int32_t)
{
}
