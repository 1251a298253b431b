#pragma once

// Forward declarations of the game/hints library.
