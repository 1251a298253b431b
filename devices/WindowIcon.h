#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Reads the window icon `name` (a PNG or JPEG in the system-files storage, beside "application.xml") as
/// RGBA pixels, top row first. False, leaving the outputs empty, for an empty name; a missing or unreadable
/// image also logs one line.
bool ReadWindowIcon(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height);
