#pragma once

/// Start-up registration of "activeobject", "activeobject.callback", "activeobject.controller" and the four
/// behaviours ("behavior.clickable", "behavior.dragable", "behavior.pickable", "behavior.cursorattachable") in
/// the component type table. Call before the first component is created or tree registered; false when an entry
/// refused its creators.
bool RegisterActiveObjectComponents();
