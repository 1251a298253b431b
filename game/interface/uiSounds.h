#pragma once

#include <functional>

// The interface's short sounds (button clicks, the smartphone's tones), played once on the active sound device
// through the effect manager; a missing sound resource plays nothing. An observer, when set, hears of every sound
// asked for (the tests and the developer's console follow the interface's sounds through it). Main thread only.
namespace uiSounds
{
using Observer = std::function<void(const char* sound)>;

void Play(const char* sound);
/// Replaces the observer; an empty one removes it.
void SetObserver(Observer observer);
} // namespace uiSounds
