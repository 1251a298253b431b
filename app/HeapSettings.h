#pragma once

/// Keeps the heap that the process frees mapped instead of handing it back to the system at once.
/// Call first thing at start-up, before any other thread or the graphics device exists.
void KeepFreedHeapMapped();
