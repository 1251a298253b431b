#pragma once

// Forward declarations of the game/play library.
