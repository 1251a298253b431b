#pragma once

// Forward declarations of the game/scriptapi library.
