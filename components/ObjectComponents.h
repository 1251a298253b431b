#pragma once

/// Start-up registration of "object", "destructor", "proxy.sceneobject", "aggregate.hiddenobject" and
/// "aggregate.puzzlepiece" in the component type table. The aggregates build their parts from the types that
/// RegisterEntityComponents, RegisterActiveObjectComponents and RegisterRenderComponents register, and from the
/// game's "item.hiddenobject"; a part whose type has no class is left out. Call before the first component is
/// created or tree registered; false when an entry refused its creators.
bool RegisterObjectComponents();
