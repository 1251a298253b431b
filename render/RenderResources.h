#pragma once

// Registers the texture, target, sprite and animation resource types, and lets the graphics device find
// textures by the id of their texture resource.
void RegisterRenderResourceHandlers();
