#pragma once

/// Start-up registration of "entity.zone", "entity.item", "item" and "debug.view.entity" in the component type
/// table. Call before the first component is created or tree registered; false when an entry refused its
/// creators.
bool RegisterEntityComponents();
