#pragma once

// Registers the texture, target, sprite, animation, font, fontx, particle and particlex resource types, and
// lets the graphics device find textures by the id of their texture resource.
void RegisterRenderResourceHandlers();
