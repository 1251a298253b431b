#pragma once

#include "Recipe.h"

#include <string>

namespace ContentGen
{

/// Draws the clip's picture with its image steps and writes an Ogg Theora clip of FRAMES frames at 25 a second to
/// `path`: frame f shows the picture over black at (f + 1) / FRAMES of its strength, so the last frame shows it
/// whole (transparent parts stay black). False when the encoder refuses or the file cannot be written.
bool WriteClip(const Output& output, const std::string& path);

} // namespace ContentGen
