#pragma once

/// Start-up registration of "graphics.sprite", "graphics.animation" and "graphics.sprite.item" in the component
/// type table. Call before the first component is created or tree registered; false when an entry refused its
/// creators.
bool RegisterRenderComponents();
