#pragma once

// Forward declarations of the game/ui library.
