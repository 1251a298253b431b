#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The graphics values of the settings, as the device reads and writes them. Whoever creates the
// device fills this from the merged settings view before Initialize and stores it back after
// Shutdown (LoadGraphicsSettings, StoreGraphicsSettings): "windowed" into section
// "graphics/presentParams/displayMode" of domain "app" (the one saved to the user folder), every other
// value into domain "system", each under the section named below. An absent value stands for a key
// missing or of another kind in the settings.
struct GraphicsSettings
{
    // "graphics/presentParams/displayMode"
    std::optional<bool> windowed;
    std::optional<uint32_t> width, height, bitsPerPixel;
    // "graphics/presentParams"
    std::optional<int32_t> presentInterval;

    // "graphics/rasterizer/zbuffer" and "graphics/rasterizer/alphatest"
    struct Test
    {
        std::optional<bool> enabled;
        std::optional<std::string> predicate; // a predicate name: "less", "greater-equal", ...
        std::optional<float> ref;
    };
    Test zbuffer, alphatest;
};

/// Fills `settings` from the merged view of the settings manager; keys that are missing or of another
/// kind stay empty.
void LoadGraphicsSettings(GraphicsSettings& settings);
/// Stores the values that are set into the settings manager: "windowed" into domain "app", the rest
/// into domain "system"; each section's listeners are told after each value.
void StoreGraphicsSettings(const GraphicsSettings& settings);
