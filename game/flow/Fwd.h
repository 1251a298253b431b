#pragma once

// Forward declarations of the game flow library.
